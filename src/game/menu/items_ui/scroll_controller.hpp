#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class ScrollRect;
}

namespace game {

// Lets the inventory row scroll again once the pointer that pulled a piece out is released.
class ScrollController : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

  private:
    engine::Ref<engine::ScrollRect> _scroll;
};

}  // namespace game
