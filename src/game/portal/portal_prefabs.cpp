#include "game/portal/portal_prefabs.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/render/renderers.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/main/point_controller.hpp"
#include "game/portal/portal_controller.hpp"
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

        engine::GameObject& track = scene.CreateObject("TubeConnector", &root);
        auto& trackEnd = track.AddComponent<ConnectorController>();
        trackEnd.direction = Direction::DOWN;
        trackEnd.parent = &root;
        engine::GameObject& link = scene.CreateObject("PortalConnector", &root);
        auto& linkEnd = link.AddComponent<ConnectorController>();
        linkEnd.direction = Direction::PORTAL;
        linkEnd.parent = &root;

        scene.CreateObject("Point0", &root).AddComponent<PointController>();
        return root;
    };
}

}  // namespace game
