/*
 * Works out what the occupancy map ought to hold from the objects themselves and compares that
 * with what GameMapService reports. Expected passes the managers' objects to one Claims collector,
 * rivers first, and MapFault then checks the result cell by cell. A cell claimed twice is reported
 * before any comparison. The service is read here, not corrected.
 */
#include "game/editor/editor_board.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "game/editor/debug_move_controller.hpp"
#include "game/map/point_controller.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/river/river_manager.hpp"
#include "game/rules/shape_table.hpp"
#include "game/stone/stone_manager.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"

namespace game {
namespace {

std::string CellName(const Vector3Int& c) {
    return std::to_string(c.x) + "," + std::to_string(c.y);
}

class Claims {
  public:
    explicit Claims(std::string* fault) : fault_(fault) {
        for (auto& column : map) {
            column.fill(MapBusyWeight::FREE);
        }
    }

    // The cells come from the object's point markers, and a marker off the board is skipped
    // without a fault.
    void Claim(const engine::GameObject& object, MapBusyWeight weight) {
        for (const PointController* point : PointController::CollectMarkers(object)) {
            const Vector3Int c = point->GetVector();
            if (!GameMapService::IsOnBoard(c)) {
                continue;
            }
            MapBusyWeight& cell = map[c.x][c.y];
            // A bridge may share a cell with a river, which turns RIVER into BRIDGE_ON_RIVER. A
            // second bridge on that cell no longer finds RIVER, so it is reported.
            if (cell == MapBusyWeight::RIVER && weight == MapBusyWeight::BRIDGE_ON_RIVER) {
                cell = weight;
            } else if (cell != MapBusyWeight::FREE) {
                Report("cell " + CellName(c) + " is held twice (" + object.name() + ")");
            } else {
                // A bridge over a dry cell counts as BUSY. A bridge covering one river cell and
                // one free cell thus leaves BRIDGE_ON_RIVER on the first and BUSY on the second.
                cell = weight == MapBusyWeight::BRIDGE_ON_RIVER ? MapBusyWeight::BUSY : weight;
            }
        }
    }

    void Report(const std::string& text) {
        // An empty string means no fault yet, so the first text stays and the caller must pass the
        // string in empty. With a null pointer conflicts go unreported, but the map is still
        // built.
        if (fault_ != nullptr && fault_->empty()) {
            *fault_ = text;
        }
    }

    EditorBoard::Map map{};

  private:
    std::string* fault_;
};

// An object without a DebugMoveController cannot be in hand that way, so it counts as standing.
bool Standing(const engine::GameObject& object) {
    const auto* mover = object.GetComponent<DebugMoveController>();
    return mover == nullptr || !mover->InMove();
}

template <class Manager>
void ClaimAll(engine::Container& container, Claims& claims, MapBusyWeight weight) {
    for (const auto* object : container.Resolve<Manager>().Objects()) {
        if (Standing(object->gameObject())) {
            claims.Claim(object->gameObject(), weight);
        }
    }
}

}  // namespace

EditorBoard::Map EditorBoard::Expected(engine::Container& container, std::string* fault) {
    Claims claims(fault);
    // Rivers must be claimed before pieces: a bridge claimed first would mark its cell BUSY, and
    // the river would then be reported as a second holder.
    ClaimAll<RiverManager>(container, claims, MapBusyWeight::RIVER);
    ClaimAll<StoneManager>(container, claims, MapBusyWeight::BUSY);
    ClaimAll<PortalManager>(container, claims, MapBusyWeight::BUSY);
    for (const StationController* station : container.Resolve<StationManager>().Objects()) {
        if (station->Tube().State() == TubeState::SettedCorrect) {
            claims.Claim(station->gameObject(), MapBusyWeight::BUSY);
        }
    }
    for (const TubeController* tube : container.Resolve<TubeManager>().Objects()) {
        // Hint pieces claim nothing, even when they are set correctly.
        if (tube->State() != TubeState::SettedCorrect ||
            tube->Projection() == TubeProjectionType::HINT) {
            continue;
        }
        claims.Claim(tube->gameObject(), rules::LiesOnWater(tube->GetTubeType())
                                             ? MapBusyWeight::BRIDGE_ON_RIVER
                                             : MapBusyWeight::BUSY);
    }
    return claims.map;
}

std::string EditorBoard::MapFault(engine::Container& container) {
    std::string fault;
    const Map expected = Expected(container, &fault);
    // A cell claimed twice keeps an earlier weight that may well match the service, so the
    // comparison below could miss the conflict.
    if (!fault.empty()) {
        return fault;
    }
    const auto& map = container.Resolve<GameMapService>();
    for (std::int32_t x = 0; x < GameMapService::Wight; ++x) {
        for (std::int32_t y = 0; y < GameMapService::Hight; ++y) {
            const MapBusyWeight actual = map.GetWeight(x, y);
            if (actual != expected[x][y]) {
                return "cell " + std::to_string(x) + "," + std::to_string(y) + " holds " +
                       MapBusyWeightExtension::ToString(actual) + ", the board shows " +
                       MapBusyWeightExtension::ToString(expected[x][y]);
            }
        }
    }
    return {};
}

}  // namespace game
