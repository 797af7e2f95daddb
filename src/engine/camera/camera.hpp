#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

// An orthographic camera looking along +z from its object's position. The
// orthographic size is half the visible height in world units.
class Camera : public Component {
  public:
    float orthographicSize = 5.0f;
    Color background = Color::Rgb(0x6FA84A);

    void OnEnable() override;
    void OnDestroy() override;

    Vec2 screenSize() const;
    Vec3 ScreenToWorldPoint(Vec2 screenPx) const;  // z of the camera's object
    Vec2 WorldToScreenPoint(Vec3 world) const;
    Ray ScreenPointToRay(Vec2 screenPx) const;
    // World units per screen pixel.
    float WorldPerPixel() const;
};

// The camera fit that makes nine board columns fill the screen width.
inline float FitOrthographicSize(float screenWidth, float screenHeight) {
    return 4.5f / screenWidth * screenHeight;
}

}  // namespace engine
