#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace game {

// Moves its object once by a pointer drag, then switches itself off.
class FingerMoveController : public engine::Component {
  public:
    void Update() override;

    bool _isChecked() const { return isChecked_; }

    engine::Vec3 tapPosition;
    engine::Vec3 finishPosition;
    engine::Vec3 startPosition;

  private:
    bool isChecked_ = false;  // never set
};

}  // namespace game
