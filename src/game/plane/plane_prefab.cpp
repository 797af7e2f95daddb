/*
 * Builds the grass field as a root with the controller and a child with the picture, so the root
 * can stand on a cell while the picture is shifted to the board's centre.
 */
#include "game/plane/plane_prefab.hpp"

#include "engine/render/renderers.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/plane/plane_controller.hpp"

namespace game {

engine::ObjectTemplate MakePlanePrefab() {
    return [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("PlanePrefab(Clone)", parent);
        root.AddComponent<PlaneController>();
        auto& picture = scene.CreateObject("Image", &root).AddComponent<engine::SpriteRenderer>();
        picture.sprite = "plane";
        // One unit per cell: centred on (4, 5.5), the picture spans x from -0.5 to 8.5 and y from
        // -0.5 to 11.5.
        picture.size = {9.0f, 12.0f};
        // From cell (4, 4) to the board's centre (4, 5.5).
        picture.offset = {0.0f, 1.5f};
        return root;
    };
}

}  // namespace game
