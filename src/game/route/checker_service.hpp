#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/di/lazy.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Container;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class ConnectorController;
class GameMapService;
class GameStateHolder;
class PortalController;
class PortalManager;
class StationController;
class StationManager;
class TubeController;
class TubeManager;

// The route check as the game shows it: the level's play state (rules::Play) checks whether
// the pieces join the start station to the finish station, and this service shows what it
// found on the components: the joined ends, their step numbers in travel order, and what
// carries water. A solved board sends the train (GoTrain).
class CheckerService {
  public:
    // The components the check's findings are shown on: the pieces of the piece manager, the
    // stations (start, then finish) and the portals.
    struct Board {
        std::span<TubeController* const> pieces;
        std::span<StationController* const> stations;
        std::span<PortalController* const> portals;
    };

    explicit CheckerService(engine::Container& container);

    // Runs the check over the managers' objects; writes GoTrain when solved.
    void Check();
    // Runs Check one frame from now. For a board that changed without a piece being set, e.g.
    // a piece given back to the inventory (which destroys it, so it cannot wait itself).
    void StartDeferredCheck(engine::Scene& scene);

    ~CheckerService();

    // The check itself, without the game state: the play's route check, shown on the board's
    // components; whether the board is solved. Does nothing (false) while any piece is in the
    // hand or lies wrongly. engine::IndexError when a station is missing.
    bool SolveBoard(const Board& board);

    // Writes the play's findings onto the components.
    class RouteCheck;

  private:
    std::unique_ptr<RouteCheck> _routeCheck;

    engine::Lazy<TubeManager> tubeManager;
    engine::Lazy<StationManager> stationManager;
    engine::Lazy<PortalManager> portalManager;
    engine::Lazy<GameMapService> _gameMapService;
    engine::Container& _container;
    GameStateHolder* gameController = nullptr;  // the game controller, on first success
    engine::Ref<engine::GameObject> _deferredHost;
};

}  // namespace game
