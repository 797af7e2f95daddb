#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace game {

// Fits the main camera so the whole board shows between the top bar and the inventory row:
// on a tall screen the nine columns fill the width; on a wide one (landscape, a square
// window) the twelve rows fill the height left between the bars. Fitted again whenever the
// screen changes size (a resized window, a turned phone).
class CameraController : public engine::Component {
  public:
    // Orthographic size (half the visible height, world units) for a screen in pixels.
    static float FitSize(float screenWidth, float screenHeight);
    // How far up (world units) the camera sits from the board's centre row, so the board
    // is centred between bars of different heights.
    static float FitShift(float screenWidth, float screenHeight);

    void OnEnable() override;
    void Update() override;

  private:
    void Fit();

    engine::Vec2 fitted_{-1.0f, -1.0f};
};

}  // namespace game
