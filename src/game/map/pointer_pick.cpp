/*
 * Finds the object under the pointer with a ray from the main camera, and answers null in each
 * case where there is none, so callers need a single test.
 */
#include "game/map/pointer_pick.hpp"

#include "engine/camera/camera.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"

namespace game {

engine::GameObject* PickUnderPointer(engine::Runtime& runtime) {
    engine::Camera* camera = runtime.mainCamera();
    if (camera == nullptr) {
        return nullptr;
    }
    const engine::InputSnapshot& input = runtime.input();
    const engine::Vec2 touch = input.touches.empty() ? input.pointer : input.touches[0].position;
    // Asked before the ray is cast, so a press on a control does not reach a board object behind
    // it.
    if (runtime.ui().IsPointerOverUi(touch)) {
        return nullptr;
    }
    const auto hit = engine::Raycast(runtime.scene(), camera->ScreenPointToRay(input.pointer));
    if (!hit || hit->collider == nullptr) {
        return nullptr;
    }
    return &hit->collider->gameObject();
}

}  // namespace game
