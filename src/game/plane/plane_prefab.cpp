/*
 * Builds the plane as a root carrying the controller and a child that draws the field, so the
 * offset moves the picture while the root stays on its cell.
 */
#include "game/plane/plane_prefab.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/plane/plane_controller.hpp"
#include "game/plane/plane_renderer.hpp"
#include "game/rules/board.hpp"

namespace game {

engine::ObjectTemplate MakePlanePrefab() {
    return [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("PlanePrefab(Clone)", parent);
        root.AddComponent<PlaneController>();
        // On the 9 x 12 board the offset is (8 x 0.5 - 4, 11 x 0.5 - 4) = (0, 1.5).
        auto& field = scene.CreateObject("Image", &root).AddComponent<PlaneRenderer>();
        // From the plane's cell (4, 4) (PlaneManager) to the board's centre.
        field.offset = {(static_cast<float>(rules::kColumns) - 1.0f) * 0.5f - 4.0f,
                        (static_cast<float>(rules::kRows) - 1.0f) * 0.5f - 4.0f};
        return root;
    };
}

}  // namespace game
