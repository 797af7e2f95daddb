#include "game/river/river_prefabs.hpp"

#include <string>

#include "engine/core/errors.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/renderers.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/map/point_controller.hpp"
#include "game/river/river_controller.hpp"
#include "game/rules/shape_table.hpp"

namespace game {
namespace {

constexpr float kRiverTileSpan = 1.04f;

}  // namespace

engine::ObjectTemplate MakeRiverTilePrefab(RiverType type) {
    const rules::RiverKind* kind = rules::FindRiverKind(type);
    if (kind == nullptr) {
        throw engine::ArgumentOutOfRange("riverType");
    }
    const std::string templateName(kind->templateName);
    const std::string picture(kind->picture);
    return [=](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject(templateName + "(Clone)", parent);
        root.AddComponent<engine::BoxCollider>();
        root.AddComponent<RiverController>().riverType = type;
        auto& image = scene.CreateObject("Image", &root).AddComponent<engine::SpriteRenderer>();
        image.sprite = picture;
        // A hair over the cell, so neighbouring tiles overlap and no seam of grass (and its
        // grid line) shows through the water where two tiles meet, bends included.
        image.size = {kRiverTileSpan, kRiverTileSpan};
        PointController::AddMarkers(scene, root, rules::RiverShape(type, 0).Cells());
        return root;
    };
}

}  // namespace game
