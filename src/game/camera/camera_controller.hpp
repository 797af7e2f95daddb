#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace game {

// Fits the main camera so the whole board shows where the play screen leaves room for it
// (PlayScreenLayout): on a tall screen between the top bar and the inventory row, the nine
// columns filling the width (or the twelve rows the height the bars leave); on a wide one at
// full height between the two side columns. Fitted again whenever the screen changes size (a
// resized window, a turned phone).
class CameraController : public engine::Component {
  public:
    // Orthographic size (half the visible height, world units) for a screen in pixels.
    static float FitSize(float screenWidth, float screenHeight);
    // How far up (world units) the camera sits from the board's centre row, so the board
    // is centred between bars of different heights.
    static float FitShift(float screenWidth, float screenHeight);
    // Where the camera looks (world units): the board's centre, moved as far as the board's
    // place is off the screen's middle.
    static engine::Vec2 FitCentre(float screenWidth, float screenHeight);

    void OnEnable() override;
    void Update() override;

  private:
    void Fit();

    engine::Vec2 fitted_{-1.0f, -1.0f};
};

}  // namespace game
