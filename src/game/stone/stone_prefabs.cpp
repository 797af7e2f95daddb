#include "game/stone/stone_prefabs.hpp"

#include <string>

#include "engine/physics/box_collider.hpp"
#include "engine/render/renderers.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/map/point_controller.hpp"
#include "game/rules/shape_table.hpp"
#include "game/stone/stone_controller.hpp"

namespace game {
namespace {

engine::ObjectTemplate StoneTemplate(const char* templateName, StoneType type,
                                     const char* picture) {
    return [=](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root =
            scene.CreateObject(std::string(templateName) + "(Clone)", parent);
        root.AddComponent<engine::BoxCollider>();
        root.AddComponent<StoneController>().stoneType = type;
        scene.CreateObject("Image", &root).AddComponent<engine::SpriteRenderer>().sprite = picture;
        PointController::AddMarkers(scene, root, rules::StoneShape(type).Cells());
        return root;
    };
}

}  // namespace

engine::ObjectTemplate MakeRockPrefab() {
    return StoneTemplate("RockPrefab", StoneType::ROCK, "rock");
}

engine::ObjectTemplate MakeStonePrefab() {
    return StoneTemplate("StonePrefab", StoneType::STONE, "stone");
}

engine::ObjectTemplate MakeTreePrefab() {
    return StoneTemplate("TreePrefab", StoneType::TREE, "tree");
}

}  // namespace game
