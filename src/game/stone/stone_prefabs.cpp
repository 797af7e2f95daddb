/*
 * Builds an obstacle's template: a function that makes a new root with a collider, a
 * StoneController, a picture child and cell markers at each call. The kind's row is looked up when
 * the template is made, so an unknown type throws there and not later when a stone is placed.
 */
#include "game/stone/stone_prefabs.hpp"

#include <string>

#include "engine/core/errors.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/renderers.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/map/point_controller.hpp"
#include "game/rules/shape_table.hpp"
#include "game/stone/stone_controller.hpp"

namespace game {

engine::ObjectTemplate MakeObstaclePrefab(StoneType type) {
    const rules::ObstacleKind* kind = rules::FindObstacleKind(type);
    if (kind == nullptr) {
        throw engine::ArgumentOutOfRange("homeType");
    }
    const std::string templateName(kind->templateName);
    const std::string picture(kind->picture);
    // Captures copies of the type and both strings, so the template can be called long after this
    // function has returned.
    return [=](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject(templateName + "(Clone)", parent);
        root.AddComponent<engine::BoxCollider>();
        root.AddComponent<StoneController>().stoneType = type;
        scene.CreateObject("Image", &root).AddComponent<engine::SpriteRenderer>().sprite = picture;
        // The markers follow the cells of the shape table, so an obstacle's footprint is changed
        // there and not here.
        PointController::AddMarkers(scene, root, rules::StoneShape(type).Cells());
        return root;
    };
}

}  // namespace game
