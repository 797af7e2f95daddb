#include "tools/solver/piece_geometry.hpp"

#include <string>

#include "engine/core/errors.hpp"
#include "engine/platform/null_platform.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/base/get_prefab.hpp"
#include "game/installers/game_settings_installer.hpp"
#include "game/main/point_controller.hpp"
#include "game/portal/portal_controller.hpp"
#include "game/tube/connector_controller.hpp"
#include "game/tube/station_controller.hpp"
#include "game/tube/tube_controller.hpp"

namespace tools {
namespace {

engine::GameObject& Build(engine::Scene& scene, const engine::ObjectTemplate& objectTemplate) {
    engine::GameObject* made = nullptr;
    {
        engine::Scene::BuildScope scope(scene);
        made = &objectTemplate(scene, nullptr);
    }
    made->transform().SetPosition({0.0f, 0.0f, 0.0f});
    return *made;
}

std::vector<game::Vector2Int> MarkerCells(const engine::GameObject& object) {
    std::vector<game::Vector2Int> cells;
    for (const game::PointController* marker : game::PointController::CollectMarkers(object)) {
        cells.push_back(marker->GetVector().xy());
    }
    return cells;
}

End EndOf(const game::ConnectorController& c) {
    return {c.GetVector(), c.GetDirection()};
}

Shape PieceShape(engine::Scene& scene, const engine::ObjectTemplate& objectTemplate,
                 std::int32_t rotate) {
    engine::GameObject& object = Build(scene, objectTemplate);
    auto* tube = object.GetComponent<game::TubeController>();
    if (tube == nullptr) {
        throw engine::InvalidOperation("A piece template without a TubeController");
    }
    tube->SetRotate(rotate);
    Shape shape;
    shape.cells = MarkerCells(object);
    for (const game::ConnectorController* c : tube->Connectors()) {
        shape.ends.push_back(EndOf(*c));
    }
    scene.Destroy(object);
    return shape;
}

}  // namespace

std::int32_t QuarterTurns(std::int32_t rotate) {
    return ((rotate % 4) + 4) % 4;
}

const PieceGeometry& PieceGeometry::FromGame() {
    static const PieceGeometry geometry;
    return geometry;
}

PieceGeometry::PieceGeometry() {
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::Scene& scene = runtime.scene();
    const game::PrefabSettings prefabs =
        game::GameSettingsInstaller::Defaults(game::GameSetting{}).Prefabs;

    for (std::int32_t r = 0; r < 4; ++r) {
        for (std::int32_t code = 1; code <= 6; ++code) {
            const auto type = static_cast<game::TubeType>(code);
            pieces_[code][r] = PieceShape(scene, game::GetPrefab(prefabs, type), r);
            if (pieces_[code][r].ends.size() != 2) {
                throw engine::InvalidOperation("The piece " +
                                               game::TubeTypeExtension::ToString(type) +
                                               " does not have two ends");
            }
        }

        engine::GameObject& stationObject =
            Build(scene, game::GetPrefab(prefabs, game::StationType::SIMPLE));
        auto& station = *stationObject.GetComponent<game::StationController>();
        station.SetRotate(r);
        Shape& s = station_[r];
        s.cells = MarkerCells(stationObject);
        const game::ConnectorController& start = station.GetStartConnector();
        s.ends.push_back(EndOf(start));
        for (const game::ConnectorController* c : station.GetConnectors()) {
            if (c != &start) {
                s.ends.push_back(EndOf(*c));
            }
        }
        scene.Destroy(stationObject);

        engine::GameObject& portalObject = Build(scene, prefabs.PortalPrefab);
        auto& portal = *portalObject.GetComponent<game::PortalController>();
        portal.SetRotate(r);
        Shape& p = portal_[r];
        p.cells = MarkerCells(portalObject);
        if (portal.TubeConnector() != nullptr) {
            p.ends.push_back(EndOf(*portal.TubeConnector()));
        }
        p.link = portal.PortalConnector() != nullptr;
        scene.Destroy(portalObject);

        for (std::int32_t code = 0; code < 2; ++code) {
            engine::GameObject& river =
                Build(scene, game::GetPrefab(prefabs, static_cast<game::RiverType>(code)));
            river.transform().SetLocalRotation(90.0f * static_cast<float>(r));
            rivers_[code][r].cells = MarkerCells(river);
            scene.Destroy(river);
        }
    }
    for (std::int32_t code = 0; code < 3; ++code) {
        engine::GameObject& stone =
            Build(scene, game::GetPrefab(prefabs, static_cast<game::StoneType>(code)));
        stones_[code].cells = MarkerCells(stone);
        scene.Destroy(stone);
    }
}

const Shape& PieceGeometry::Piece(game::TubeType type, std::int32_t rotate) const {
    const auto code = static_cast<std::int32_t>(type);
    if (code < 1 || code > 6) {
        throw engine::ArgumentOutOfRange("tuneType", std::to_string(code));
    }
    return pieces_[code][QuarterTurns(rotate)];
}

const Shape& PieceGeometry::Station(std::int32_t rotate) const {
    return station_[QuarterTurns(rotate)];
}

const Shape& PieceGeometry::Portal(std::int32_t rotate) const {
    return portal_[QuarterTurns(rotate)];
}

const Shape& PieceGeometry::River(game::RiverType type, std::int32_t rotate) const {
    const auto code = static_cast<std::int32_t>(type);
    if (code < 0 || code > 1) {
        throw engine::ArgumentOutOfRange("riverType", std::to_string(code));
    }
    return rivers_[code][QuarterTurns(rotate)];
}

const Shape& PieceGeometry::Stone(game::StoneType type) const {
    const auto code = static_cast<std::int32_t>(type);
    if (code < 0 || code > 2) {
        throw engine::ArgumentOutOfRange("homeType", std::to_string(code));
    }
    return stones_[code];
}

}  // namespace tools
