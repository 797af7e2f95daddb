#include "game/portal/portal_prefabs.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/render/renderers.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/main/point_controller.hpp"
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
        mark.transform().SetLocalPosition({0.0f, 0.0f, -0.01f});
        auto& markSprite = mark.AddComponent<engine::SpriteRenderer>();
        markSprite.size = {0.36f, 0.36f};
        markSprite.offset = {0.0f, 0.15f};
        portal._pairMark = &markSprite;

        for (const rules::TemplateEnd& end : rules::PortalTemplateEnds()) {
            engine::GameObject& object = scene.CreateObject(end.name, &root);
            object.transform().SetLocalPosition(
                {static_cast<float>(end.cell.x), static_cast<float>(end.cell.y), 0.0f});
            auto& connector = object.AddComponent<ConnectorController>();
            connector.direction = end.direction;
            connector.parent = &root;
        }

        scene.CreateObject("Point0", &root).AddComponent<PointController>();
        return root;
    };
}

}  // namespace game
