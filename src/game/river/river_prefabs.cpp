#include "game/river/river_prefabs.hpp"

#include <string>

#include "engine/physics/box_collider.hpp"
#include "engine/render/renderers.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/main/point_controller.hpp"
#include "game/river/river_controller.hpp"

namespace game {
namespace {

engine::ObjectTemplate RiverTemplate(const char* templateName, RiverType type,
                                     const char* picture) {
    return [=](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root =
            scene.CreateObject(std::string(templateName) + "(Clone)", parent);
        root.AddComponent<engine::BoxCollider>();
        root.AddComponent<RiverController>().riverType = type;
        scene.CreateObject("Image", &root).AddComponent<engine::SpriteRenderer>().sprite = picture;
        scene.CreateObject("Point0", &root).AddComponent<PointController>();
        return root;
    };
}

}  // namespace

engine::ObjectTemplate MakeRiverPrefab() {
    return RiverTemplate("riverPrefab", RiverType::ONE, "river");
}

engine::ObjectTemplate MakeRiverAngelPrefab() {
    return RiverTemplate("riverAngelPrefab", RiverType::ANGEL, "river_angel");
}

}  // namespace game
