/*
 * Sizes the runtime's main camera when enabled, or a camera on its own object if there is none.
 */
#include "game/main/camera_controller.hpp"

#include "engine/camera/camera.hpp"
#include "engine/runtime/runtime.hpp"

namespace game {

float CameraController::FitSize(float screenWidth, float screenHeight) {
    // A 1080 by 1920 screen gives 8; across, 8 * 1080 / 1920 is 4.5, half of nine columns.
    return 4.5f / screenWidth * screenHeight;
}

void CameraController::OnEnable() {
    engine::Camera* camera = runtime().mainCamera();
    if (camera == nullptr) {
        camera = gameObject().GetComponent<engine::Camera>();
    }
    if (camera == nullptr) {
        return;
    }
    const engine::Vec2 screen = runtime().screenSize();
    camera->orthographicSize = FitSize(screen.x, screen.y);
}

}  // namespace game
