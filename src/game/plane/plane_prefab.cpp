#include "game/plane/plane_prefab.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/plane/plane_controller.hpp"
#include "game/plane/plane_renderer.hpp"

namespace game {

engine::ObjectTemplate MakePlanePrefab() {
    return [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("PlanePrefab(Clone)", parent);
        root.AddComponent<PlaneController>();
        auto& field = scene.CreateObject("Image", &root).AddComponent<PlaneRenderer>();
        // From cell (4, 4) to the board's centre (4, 5.5).
        field.offset = {0.0f, 1.5f};
        return root;
    };
}

}  // namespace game
