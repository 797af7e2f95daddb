#include "game/camera/camera_controller.hpp"

#include "engine/camera/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/widget.hpp"
#include "game/menu/menu_prefabs.hpp"
#include "game/rules/board.hpp"

namespace game {
namespace {

constexpr auto kColumns = static_cast<float>(rules::kColumns);
constexpr auto kRows = static_cast<float>(rules::kRows);
// The board's centre, where the camera looks (cell centres stand on whole numbers).
constexpr float kCentreX = (kColumns - 1.0f) * 0.5f;
constexpr float kCentreY = (kRows - 1.0f) * 0.5f;

// Screen pixels the two bars of the play screen take at the top and at the bottom.
engine::Vec2 Bars(float screenWidth, float screenHeight) {
    const float scale = engine::Widget::ScaleFor({screenWidth, screenHeight});
    return {kTopBarHeight * scale, kInventoryRowHeight * scale};
}

// Pixels between the bars; the whole height when the bars leave none.
float FreeHeight(float screenWidth, float screenHeight) {
    const engine::Vec2 bars = Bars(screenWidth, screenHeight);
    const float free = screenHeight - bars.x - bars.y;
    return free > 0.0f ? free : screenHeight;
}

// At full width the board's rows fit between the bars.
bool WidthFits(float screenWidth, float screenHeight) {
    return FreeHeight(screenWidth, screenHeight) * kColumns >= kRows * screenWidth;
}

}  // namespace

float CameraController::FitSize(float screenWidth, float screenHeight) {
    if (screenWidth <= 0.0f || screenHeight <= 0.0f) {
        return 4.5f;
    }
    if (WidthFits(screenWidth, screenHeight)) {
        return kColumns * 0.5f / screenWidth * screenHeight;
    }
    return kRows * 0.5f / FreeHeight(screenWidth, screenHeight) * screenHeight;
}

float CameraController::FitShift(float screenWidth, float screenHeight) {
    if (screenWidth <= 0.0f || screenHeight <= 0.0f) {
        return 0.0f;
    }
    const engine::Vec2 bars = Bars(screenWidth, screenHeight);
    const float worldPerPixel = FitSize(screenWidth, screenHeight) * 2.0f / screenHeight;
    return (bars.x - bars.y) * 0.5f * worldPerPixel;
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
    engine::Transform& t = camera->transform();
    t.SetPosition({kCentreX, kCentreY + FitShift(screen.x, screen.y), t.position().z});
}

}  // namespace game
