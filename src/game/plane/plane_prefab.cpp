#include "game/plane/plane_prefab.hpp"

#include "engine/render/renderers.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/plane/plane_controller.hpp"
#include "game/rules/board.hpp"

namespace game {

engine::ObjectTemplate MakePlanePrefab() {
    return [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("PlanePrefab(Clone)", parent);
        root.AddComponent<PlaneController>();
        auto& picture = scene.CreateObject("Image", &root).AddComponent<engine::SpriteRenderer>();
        picture.sprite = "plane";
        // The whole board, from the plane's cell (4, 4) (PlaneManager) to the board's centre.
        const auto columns = static_cast<float>(rules::kColumns);
        const auto rows = static_cast<float>(rules::kRows);
        picture.size = {columns, rows};
        picture.offset = {(columns - 1.0f) * 0.5f - 4.0f, (rows - 1.0f) * 0.5f - 4.0f};
        return root;
    };
}

}  // namespace game
