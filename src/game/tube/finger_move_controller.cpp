/*
 * Moves its object by the first real drag of the pointer, then switches itself off. The press
 * records where pointer and object were, and the later shift is measured from there.
 */
#include "game/tube/finger_move_controller.hpp"

#include "engine/camera/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/transform.hpp"

namespace game {

void FingerMoveController::Update() {
    const engine::InputSnapshot& input = runtime().input();
    if (input.primaryDown) {
        tapPosition = engine::Vec3(input.pointer, 0.0f);
        startPosition = transform().position();
    }
    if (!input.primaryHeld) {
        return;
    }
    engine::Camera* camera = runtime().mainCamera();
    if (camera == nullptr) {
        return;
    }
    finishPosition = engine::Vec3(input.pointer, 0.0f);
    // Both points pass through the camera first, so the difference is in world units, not pixels.
    const engine::Vec3 delta = camera->ScreenToWorldPoint(finishPosition.xy()) -
                               camera->ScreenToWorldPoint(tapPosition.xy());
    // The squared length is compared, so moves shorter than 0.00001 are ignored and the component
    // keeps waiting.
    if (delta.x * delta.x + delta.y * delta.y + delta.z * delta.z < 1e-10f) {
        return;
    }
    transform().SetPosition(startPosition + delta);
    SetEnabled(false);
}

}  // namespace game
