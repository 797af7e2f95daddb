/*
 * Builds a portal's object tree: a root with the collider and the controller, a picture below it,
 * and the pair mark below the picture. The returned lambda does this anew on each run and gives
 * the controller plain pointers to both renderers, which sit in the same tree.
 */
#include "game/portal/portal_prefabs.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/render/renderers.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/map/point_controller.hpp"
#include "game/portal/portal_controller.hpp"
#include "game/rules/shape_table.hpp"
#include "game/tube/connector_controller.hpp"

namespace game {

engine::ObjectTemplate MakePortalPrefab() {
    return [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("PortalPrefab(Clone)", parent);
        root.AddComponent<engine::BoxCollider>();
        auto& portal = root.AddComponent<PortalController>();

        engine::GameObject& image = scene.CreateObject("Image", &root);
        auto& quad = image.AddComponent<engine::SpriteRenderer>();
        quad.sprite = "portal";
        portal._quad = &quad;
        // The pair's own shape in the ring; set when the level's portals are made.
        engine::GameObject& mark = scene.CreateObject("PairMark", &image);
        // The small z offset keeps the mark out of the picture's plane, so the two sprites do not
        // share one depth.
        mark.transform().SetLocalPosition({0.0f, 0.0f, -0.01f});
        auto& markSprite = mark.AddComponent<engine::SpriteRenderer>();
        markSprite.size = {0.36f, 0.36f};
        markSprite.offset = {0.0f, 0.15f};
        portal._pairMark = &markSprite;

        ConnectorController::AddEnds(scene, root, rules::PortalTemplateEnds());
        PointController::AddMarkers(scene, root, rules::PortalShape(0).Cells());
        return root;
    };
}

}  // namespace game
