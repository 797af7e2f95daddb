#pragma once

#include "engine/scene/component.hpp"

namespace game {

// Fits the main camera so the board's nine columns fill the screen width.
class CameraController : public engine::Component {
  public:
    static float FitSize(float screenWidth, float screenHeight);
    void OnEnable() override;
};

}  // namespace game
