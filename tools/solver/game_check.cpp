/*
 * Rebuilds a level as game objects on a null platform and asks the game's own checker whether the
 * route holds. SolvedByGame fills the occupancy map in a fixed order: rivers, stones, portals,
 * stations, laid pieces, then the placements. Make creates an object from its template, and Settle
 * gets the map's verdict on a piece before writing its cells. That order matters, since a later
 * piece is judged against what the earlier ones wrote. The scene, the map and the objects are
 * local to one call, so calls share no state through them.
 */
#include "tools/solver/game_check.hpp"

#include <vector>

#include "engine/platform/null_platform.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/base/get_prefab.hpp"
#include "game/installers/game_setting.hpp"
#include "game/installers/game_settings_installer.hpp"
#include "game/map/game_map_service.hpp"
#include "game/map/point_controller.hpp"
#include "game/portal/portal_controller.hpp"
#include "game/route/checker_service.hpp"
#include "game/tube/station_controller.hpp"
#include "game/tube/tube_controller.hpp"

namespace tools {
namespace {

// The template must carry a C on the object it returns, for the component is dereferenced without
// a test. The position is set only after the build scope has closed.
template <class C>
C& Make(engine::Scene& scene, const engine::ObjectTemplate& objectTemplate, game::Vector2Int cell,
        float z) {
    engine::GameObject* made = nullptr;
    {
        engine::Scene::BuildScope scope(scene);
        made = &objectTemplate(scene, nullptr);
    }
    made->transform().SetPosition({static_cast<float>(cell.x), static_cast<float>(cell.y), z});
    return *made->GetComponent<C>();
}

// Tests the piece's place as the piece does at activation or drop, and writes its cells.
void Settle(game::GameMapService& map, game::TubeController& piece, bool dropped) {
    // Markers are collected from the piece as it now stands, so its position and rotation must be
    // set before this call.
    const auto markers = game::PointController::CollectMarkers(piece.gameObject());
    const game::PositionState verdict = map.Check(markers);
    const bool bridge = piece.GetTubeType() == game::TubeType::BRIDGE;
    if (verdict == game::PositionState::CORRECT) {
        map.SetToMap(markers, game::MapBusyWeight::BUSY);
    } else if (verdict == game::PositionState::RIVER && bridge) {
        // A bridge over a river is the one case in which a RIVER verdict is accepted. The weight
        // then tells a bridge dropped by the player from one that came with the level.
        map.SetToMap(markers,
                     dropped ? game::MapBusyWeight::BRIDGE_ON_RIVER : game::MapBusyWeight::BUSY);
    } else {
        // A refused piece writes nothing to the map, so later pieces do not see it there. It still
        // goes to the checker, marked as set wrong.
        piece.SetState(game::TubeState::SettedWrong);
    }
}

}  // namespace

bool SolvedByGame(const game::TubeLevel& level, std::span<const Placement> placements) {
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::Scene& scene = runtime.scene();
    const game::GameSetting setting;
    const game::PrefabSettings prefabs = game::GameSettingsInstaller::Defaults(setting).Prefabs;
    // Rivers, stones and portals are written straight to this map without a verdict; stations and
    // pieces go through Settle.
    game::GameMapService map{setting, runtime.random()};

    const auto markersOf = [](const engine::GameObject& object) {
        return game::PointController::CollectMarkers(object);
    };
    for (const game::RiverDto& river : level.rivers) {
        engine::GameObject* made = nullptr;
        {
            engine::Scene::BuildScope scope(scene);
            made = &game::GetPrefab(prefabs, river.riverType)(scene, nullptr);
        }
        made->transform().SetPosition(
            {static_cast<float>(river.position.x), static_cast<float>(river.position.y), 0.0f});
        // Rotation is counted in quarter turns, so 3 becomes 270 degrees. It is applied before the
        // markers are collected.
        made->transform().SetLocalRotation(90.0f * static_cast<float>(river.rotate));
        map.SetToMapOnBoard(markersOf(*made), game::MapBusyWeight::RIVER);
    }
    for (const game::StonesDto& stone : level.stones) {
        engine::GameObject* made = nullptr;
        {
            engine::Scene::BuildScope scope(scene);
            made = &game::GetPrefab(prefabs, stone.stoneType)(scene, nullptr);
        }
        made->transform().SetPosition(
            {static_cast<float>(stone.position.x), static_cast<float>(stone.position.y), 0.0f});
        map.SetToMapOnBoard(markersOf(*made), game::MapBusyWeight::BUSY);
    }
    std::vector<game::PortalController*> portals;
    for (const game::PortalDto& dto : level.portals) {
        auto& portal =
            Make<game::PortalController>(scene, prefabs.PortalPrefab, dto.position, -1.5f);
        portal.SetRotate(dto.rotate);
        map.SetToMapOnBoard(markersOf(portal.gameObject()), game::MapBusyWeight::BUSY);
        portals.push_back(&portal);
    }
    std::vector<game::StationController*> stations;
    for (const game::StationDto& dto : level.stations) {
        auto& station = Make<game::StationController>(
            scene, game::GetPrefab(prefabs, dto.stationType), dto.position, 0.0f);
        station.SetRotate(dto.rotate);
        station.Tube().SetProjection(game::TubeProjectionType::STATIC);
        Settle(map, station.Tube(), false);
        stations.push_back(&station);
    }
    std::vector<game::TubeController*> pieces;
    for (const game::InventoryDto& dto : level.inventory) {
        // SIMPLE and HINT entries are not laid from the level; a railway that needs such pieces
        // must bring them in the placements. The other projections are laid where the level says.
        if (dto.projection == game::TubeProjectionType::SIMPLE ||
            dto.projection == game::TubeProjectionType::HINT) {
            continue;
        }
        auto& piece = Make<game::TubeController>(scene, game::GetPrefab(prefabs, dto.tubeType),
                                                 dto.position, -1.0f);
        piece.SetRotate(dto.rotate);
        piece.SetProjection(dto.projection);
        Settle(map, piece, false);
        pieces.push_back(&piece);
    }
    for (const Placement& p : placements) {
        auto& piece =
            Make<game::TubeController>(scene, game::GetPrefab(prefabs, p.type), p.cell, -1.0f);
        piece.SetRotate(p.rotate);
        // Placements settle as dropped, in the order given, after everything the level itself
        // lays.
        Settle(map, piece, true);
        pieces.push_back(&piece);
    }
    // A route needs two stations to join, so with fewer the answer is no without asking the
    // checker.
    if (stations.size() < 2) {
        return false;
    }
    return game::CheckerService::Solve({pieces, stations, portals});
}

}  // namespace tools
