/*
 * Lines the train up at the start station and sends it along the route once Run is called.
 * CreatePositions lists the engine and wagons, and Reload clears the old paths, remakes the trains
 * and turns them to face the way out. Run gathers the connectors, orders them by pathStepNumber,
 * cuts them into point lists at start portals and gives the trains one shared list of paths. The
 * step numbers must therefore be up to date before Run. wagonCount follows the stored preference,
 * so a bought wagon lasts beyond the level.
 */
#include "game/train/train_manager.hpp"

#include "game/train/wagon_count_pref.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/core/errors.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/map/board_object.hpp"
#include "game/map/cell_rule.hpp"
#include "game/path/path_creator.hpp"
#include "game/path/path_factory.hpp"
#include "game/portal/portal_controller.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/rules/direction.hpp"
#include "game/settings/prefab_settings.hpp"
#include "game/tube/connector_controller.hpp"
#include "game/tube/station_controller.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"

namespace game {

TrainManager::TrainManager(engine::Container& container)
    : ObjectManager(container),
      tubeManager(container),
      portalManager(container),
      stationManager(container),
      _pathFactory(container),
      _prefs(container) {
    wagonCount = WagonCountPref::Read(*_prefs);
}

// Returns a reference into the settings, not a copy. A train type without a case here ends in the
// exception, so a new type needs its own line.
const engine::ObjectTemplate& TrainManager::GetPrefab(const PrefabSettings& settings,
                                                      TrainType trainType) {
    switch (trainType) {
        case TrainType::SIMPLE:
            return settings.TrainPrefab;
        case TrainType::VAGON:
            return settings.VagonPrefab;
    }
    throw engine::ArgumentOutOfRange("trainType");
}

TrainCreateParam TrainManager::Convert(const TrainDto& dto) {
    return TrainCreateParam(GetPrefab(prefabs, dto.trainType), dto.position);
}

// Holds the train's single cell on the board with the given weight, unless a station piece already
// covers it. An object without a BoardObject is left unmarked.
void TrainManager::MarkCells(TrainController& made, MapBusyWeight weight) {
    auto* board = made.gameObject().GetComponent<BoardObject>();
    if (board == nullptr) {
        return;
    }
    // The engine stands on the start station's own cell. The station writes its cells
    // itself when it wakes, a frame later; marking them here first would make the station
    // find its place taken and lie wrong, leaving its other cell free for a piece.
    const Vector2Int cell = GetVector2(made.transform().position());
    for (const rules::PlayPiece& piece : _gameMapService.Play().Pieces()) {
        if (piece.owner != rules::PieceOwner::Station) {
            continue;
        }
        // The placed shape gives the cells the station covers where it lies, so a train on any of
        // them is left unmarked, not just one at the station's origin.
        const rules::PlacedShape placed = piece.Placed();
        if (std::find(placed.Cells().begin(), placed.Cells().end(), cell) != placed.Cells().end()) {
            return;
        }
    }
    const std::array<Vector2Int, 1> cells{cell};
    board->Hold(cells, weight);
}

void TrainManager::Made(TrainController& made) {
    BoardObject::Join(_gameMapService, made.gameObject(), rules::FixedKind::Train, 0,
                      static_cast<std::int32_t>(made.GetTrainType()));
}

// Puts the engine on the start connector's cell and the wagons behind it, against the way out.
// Without a station the list is empty, and no train is made from it.
std::vector<TrainDto> TrainManager::CreatePositions() {
    std::vector<TrainDto> list;
    if (!stationManager->IsExist()) {
        return list;
    }
    const ConnectorController& start = stationManager->GetStartStation().GetStartConnector();
    const Vector2Int s = start.GetVector();
    const Vector2Int d = DirectionExtension::GetVector(start.GetDirection());
    list.emplace_back(TrainType::SIMPLE, s);
    for (std::int32_t i = 1; i <= wagonCount; ++i) {
        // With the connector at (5, 2), direction (1, 0) and two wagons, the engine gets (5, 2)
        // and the wagons (4, 2) and (3, 2).
        list.emplace_back(TrainType::VAGON, Vector2Int{s.x - i * d.x, s.y - i * d.y});
    }
    return list;
}

void TrainManager::Reload(const std::vector<TrainDto>& list) {
    while (!pathObjects.empty()) {
        // The reference can be empty when the path object has gone already; its entry is dropped
        // all the same.
        if (PathCreator* path = pathObjects.back().get()) {
            path->scene().Destroy(path->gameObject());
        }
        pathObjects.pop_back();
    }
    ObjectManager::Reload(list);
    // Comes after the base reload, since it turns the trains that call has just made.
    FaceTheRoute();
}

// The train waits facing the way it will leave the start station; on a station turned
// upright it would otherwise lie across the platform.
void TrainManager::FaceTheRoute() {
    if (Objects().empty() || !stationManager->IsExist()) {
        return;
    }
    const Direction out = stationManager->GetStartStation().GetStartConnector().GetDirection();
    const Vector2Int d = DirectionExtension::GetVector(out);
    // The angle runs counterclockwise from the positive x axis: (1, 0) gives 0 degrees, (0, 1)
    // gives 90 and (-1, 0) gives 180.
    const float degrees =
        std::atan2(static_cast<float>(d.y), static_cast<float>(d.x)) * engine::kRad2Deg;
    for (TrainController* train : Objects()) {
        train->transform().SetRotation(degrees);
    }
}

bool TrainManager::CanAddWagon() const {
    return WagonCountPref::CanAdd(wagonCount);
}

// Stores the new count first and then rebuilds the train from it, so the wagon shows at once. At
// the limit nothing is written and the result is false.
bool TrainManager::AddWagon() {
    if (!CanAddWagon()) {
        return false;
    }
    // The sum is made in 64 bits so that adding one cannot overflow, and wagonCount takes what
    // Write returns rather than its own sum.
    wagonCount = WagonCountPref::Write(*_prefs, std::int64_t{wagonCount} + 1);
    Reload(CreatePositions());
    return true;
}

// Gathers the route's connectors from tubes, portals and stations in no route order;
// BuildPointLists sorts them afterwards. Tubes with the DECORATE projection are left out, so their
// step numbers cannot add points to the route.
std::vector<ConnectorController*> TrainManager::CollectConnectors() const {
    std::vector<ConnectorController*> connectors;
    for (TubeController* tube : tubeManager->Objects()) {
        if (tube->Projection() == TubeProjectionType::DECORATE) {
            continue;
        }
        const auto& own = tube->Connectors();
        connectors.insert(connectors.end(), own.begin(), own.end());
    }
    for (PortalController* portal : portalManager->Objects()) {
        // A portal the route never reached keeps the step numbers of an older flood, which
        // would pull the train through it.
        if (!portal->HasWater()) {
            continue;
        }
        // The order of these two matters on equal step numbers: the stable sort then keeps the
        // tube side ahead of the portal side.
        connectors.push_back(portal->TubeConnector());
        connectors.push_back(portal->PortalConnector());
    }
    for (StationController* station : stationManager->Objects()) {
        const auto& own = station->GetConnectors();
        connectors.insert(connectors.end(), own.begin(), own.end());
    }
    // Must come before the result is used: the sort and the loop in BuildPointLists read through
    // each pointer without a test.
    std::erase(connectors, nullptr);
    return connectors;
}

// Turns connectors into one list of points per unbroken stretch of track. The vector is taken by
// value, so sorting it leaves the caller's order alone.
std::vector<std::vector<engine::Vec2>> TrainManager::BuildPointLists(
    std::vector<ConnectorController*> connectors) {
    std::stable_sort(connectors.begin(), connectors.end(),
                     [](const ConnectorController* a, const ConnectorController* b) {
                         return a->pathStepNumber < b->pathStepNumber;
                     });
    // Starts with one empty list, so back() is valid from the first connector on and a route
    // without portals gives exactly one list.
    std::vector<std::vector<engine::Vec2>> lists(1);
    for (const ConnectorController* connector : connectors) {
        lists.back().push_back(connector->GetPathPoint());
        // The start portal's own point closes its list and the next connector opens a new one:
        // steps 1, 2, 3, 4, 5 with the start portal at 3 give the lists 1, 2, 3 and 4, 5. The
        // train thus jumps between paths instead of driving across the gap.
        if (connector->IsStartPortal()) {
            lists.emplace_back();
        }
    }
    return lists;
}

void TrainManager::Run() {
    auto paths = std::make_shared<TrainPaths>();
    for (std::vector<engine::Vec2>& points : BuildPointLists(CollectConnectors())) {
        PathCreator& path = _pathFactory->Create(PathParam(std::move(points)));
        // Kept here as well as in the shared route, because the route is emptied on arrival while
        // Reload still has to destroy the path objects.
        pathObjects.emplace_back(path);
        paths->emplace_back(path);
    }
    const std::vector<TrainController*>& trains = Objects();
    for (std::size_t k = 0; k < trains.size(); ++k) {
        TrainController* next = k + 1 < trains.size() ? trains[k + 1] : nullptr;
        // The place in Objects() becomes the member's index, which sets how far it trails. With
        // the default delta of 1 and a start distance of 1.25, member 0 starts at 1.25 and member
        // 1 at 0.25. The last member has no next.
        trains[k]->Run(paths, static_cast<std::int32_t>(k), next);
    }
}

}  // namespace game
