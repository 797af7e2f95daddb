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
class GameStateHolder;
class PortalController;
class PortalManager;
class StationController;
class StationManager;
class TubeController;
class TubeManager;

// Decides whether the pieces on the board join the start station to the finish station: it
// floods from the start station's start end, joining ends that face each other and marking
// what the route reaches as carrying water. A solved board sends the train (GoTrain).
class CheckerService {
  public:
    // The board as the check sees it: the pieces of the piece manager, the stations (start,
    // then finish) and the portals, each in creation order.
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

    // The check itself, without the game state: forgets the previous flood, floods again and
    // tells whether the board is solved. Does nothing (false) while any piece is not
    // SettedCorrect. engine::IndexError when a station is missing.
    static bool Solve(const Board& board);
    // The same with this service's buffers, which a check reuses without allocating.
    bool SolveBoard(const Board& board);

    // Runs the rules core's flood over the components and writes its findings back.
    class RouteCheck;

  private:
    std::unique_ptr<RouteCheck> _routeCheck;

    engine::Lazy<TubeManager> tubeManager;
    engine::Lazy<StationManager> stationManager;
    engine::Lazy<PortalManager> portalManager;
    engine::Container& _container;
    GameStateHolder* gameController = nullptr;  // the game controller, on first success
    engine::Ref<engine::GameObject> _deferredHost;
};

}  // namespace game
