#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/di/lazy.hpp"
#include "engine/scene/ref.hpp"
#include "game/base/object_manager.hpp"
#include "game/money/wagon_stock.hpp"
#include "game/rules/level/train_dto.hpp"
#include "game/train/train_controller.hpp"
#include "game/train/train_create_param.hpp"

namespace engine {
class PreferenceStore;
}

namespace game {

class ConnectorController;
class PathCreator;
class PathFactory;
class PortalManager;
class StationManager;
class TubeManager;

// Owns the engine and the bought wagons: stands them behind the start station on every
// load, and when the route is found turns the joined connectors into paths and starts them.
class TrainManager : public ObjectManager<TrainController, TrainDto, TrainCreateParam>,
                     public WagonStock {
  public:
    explicit TrainManager(engine::Container& container);

    // The engine at the start connector's cell, then one wagon per cell behind it, away
    // from the route; none without a station.
    std::vector<TrainDto> CreatePositions();
    // Drops the paths of the last run, then renews the trains.
    void Reload(const std::vector<TrainDto>& list) override;
    // Builds the paths from the connectors in step order and starts every member.
    void Run();
    std::int32_t WagonCount() const override { return wagonCount; }
    // One more wagon, stored at once and standing on the board at once; false (nothing
    // changes) when the train is already as long as WagonCountPref allows.
    bool AddWagon() override;
    bool CanAddWagon() const override;

    // The connectors the route is read from, in the order they are gathered (before sorting).
    std::vector<ConnectorController*> CollectConnectors() const;
    // Cuts the connectors, sorted by step, into point lists: a new list after every start portal.
    static std::vector<std::vector<engine::Vec2>> BuildPointLists(
        std::vector<ConnectorController*> connectors);

    // The template of a train kind; engine::ArgumentOutOfRange ("trainType") for others.
    static const engine::ObjectTemplate& GetPrefab(const PrefabSettings& settings,
                                                   TrainType trainType);

  protected:
    TrainCreateParam Convert(const TrainDto& dto) override;
    bool MovesFreely() const override { return false; }
    // The wagons may stand behind the start station off the board: only cells on the board
    // are marked, and the load goes on.
    void MarkCells(TrainController& made, MapBusyWeight weight) override;
    void Made(TrainController& made) override;

  private:
    void FaceTheRoute();
    engine::Lazy<TubeManager> tubeManager;
    engine::Lazy<PortalManager> portalManager;
    engine::Lazy<StationManager> stationManager;
    engine::Lazy<PathFactory> _pathFactory;
    engine::Lazy<engine::PreferenceStore> _prefs;
    std::int32_t wagonCount = 0;
    std::vector<engine::Ref<PathCreator>> pathObjects;
};

}  // namespace game
