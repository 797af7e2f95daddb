/*
 * Converts between screen pixels and world units for an orthographic view centred on the camera
 * object's position. An enabled camera becomes the main one only if there is none, and gives up
 * that role when destroyed.
 */
#include "engine/camera/camera.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

void Camera::OnEnable() {
    if (runtime().mainCamera() == nullptr) {
        runtime().SetMainCamera(this);
    }
}

void Camera::OnDestroy() {
    if (runtime().mainCamera() == this) {
        runtime().SetMainCamera(nullptr);
    }
}

Vec2 Camera::screenSize() const {
    return runtime().screenSize();
}

float Camera::WorldPerPixel() const {
    const Vec2 screen = screenSize();
    // With size 5 and a height of 1000 pixels, one pixel is 10 / 1000 = 0.01 units; a zero height
    // yields 1.
    return screen.y > 0.0f ? orthographicSize * 2.0f / screen.y : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 px) const {
    const Vec2 screen = screenSize();
    const float k = WorldPerPixel();
    const Vec3 c = transform().position();
    return {c.x + (px.x - screen.x * 0.5f) * k, c.y + (px.y - screen.y * 0.5f) * k, c.z};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec2 screen = screenSize();
    const float k = WorldPerPixel();
    const Vec3 c = transform().position();
    return {(world.x - c.x) / k + screen.x * 0.5f, (world.y - c.y) / k + screen.y * 0.5f};
}

Ray Camera::ScreenPointToRay(Vec2 px) const {
    return Ray{ScreenToWorldPoint(px), {0.0f, 0.0f, 1.0f}};
}

}  // namespace engine
