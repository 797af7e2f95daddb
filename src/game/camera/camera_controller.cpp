#include "game/camera/camera_controller.hpp"

#include "engine/camera/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/menu/play_screen_layout.hpp"
#include "game/rules/board.hpp"

namespace game {
namespace {

constexpr auto kColumns = static_cast<float>(rules::kColumns);
constexpr auto kRows = static_cast<float>(rules::kRows);
// The board's centre, where the camera looks (cell centres stand on whole numbers).
constexpr float kCentreX = (kColumns - 1.0f) * 0.5f;
constexpr float kCentreY = (kRows - 1.0f) * 0.5f;

}  // namespace

float CameraController::FitSize(float screenWidth, float screenHeight) {
    const PlayScreenLayout layout = PlayScreenLayout::For({screenWidth, screenHeight});
    if (layout.board.h <= 0.0f) {
        return 4.5f;
    }
    // Twelve rows over the board's height: half the visible height in world units.
    return kRows * 0.5f * screenHeight / layout.board.h;
}

engine::Vec2 CameraController::FitCentre(float screenWidth, float screenHeight) {
    const PlayScreenLayout layout = PlayScreenLayout::For({screenWidth, screenHeight});
    if (layout.board.h <= 0.0f) {
        return {kCentreX, kCentreY};
    }
    // The board's centre cell lies at the board rect's middle: the camera is off it by as
    // much as that middle is off the screen's.
    const float worldPerPixel = kRows / layout.board.h;
    const engine::Vec2 middle = layout.board.Center();
    return {kCentreX - (middle.x - screenWidth * 0.5f) * worldPerPixel,
            kCentreY - (middle.y - screenHeight * 0.5f) * worldPerPixel};
}

float CameraController::FitShift(float screenWidth, float screenHeight) {
    return FitCentre(screenWidth, screenHeight).y - kCentreY;
}

void CameraController::OnEnable() {
    Fit();
}

void CameraController::Update() {
    if (!(runtime().screenSize() == fitted_)) {
        Fit();
    }
}

void CameraController::Fit() {
    engine::Camera* camera = runtime().mainCamera();
    if (camera == nullptr) {
        camera = gameObject().GetComponent<engine::Camera>();
    }
    if (camera == nullptr) {
        return;
    }
    const engine::Vec2 screen = runtime().screenSize();
    fitted_ = screen;
    camera->orthographicSize = FitSize(screen.x, screen.y);
    const engine::Vec2 centre = FitCentre(screen.x, screen.y);
    engine::Transform& t = camera->transform();
    t.SetPosition({centre.x, centre.y, t.position().z});
}

}  // namespace game
