/*
 * Decides whether the laid track is a finished route and, if so, sends the train. Check collects
 * pointers from the three managers and hands them to Solve, which clears the board and floods it
 * from station 0. The flood recurses from connector to connector, through portals and pieces,
 * joining ends as it goes, until it meets station 1. A solved board needs both a flood that
 * succeeds on its branches and water in the pieces that count. StartDeferredCheck runs the same
 * check a frame later.
 */
#include "game/main/checker_service.hpp"

#include <optional>
#include <string>

#include "engine/core/errors.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/main/game_states.hpp"
#include "game/portal/portal_controller.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/train/game_state_holder.hpp"
#include "game/tube/connector_controller.hpp"
#include "game/tube/station_controller.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"

namespace game {
namespace {

// Holds the routine of a deferred check that no piece can hold.
class DeferredCheckHost : public engine::Component {};

// Together with the overload below, lets Pointers read lists of plain pointers and of Ref alike.
template <class T>
T* Raw(T* p) {
    return p;
}
template <class T>
T* Raw(const engine::Ref<T>& r) {
    return r.get();
}

// Null entries are left out and the order is kept, which matters for stations: index 0 is the
// start and 1 the finish. T must be named by the caller, as it cannot be deduced from the list.
template <class T, class List>
std::vector<T*> Pointers(const List& list) {
    std::vector<T*> out;
    for (const auto& item : list) {
        if (T* p = Raw(item)) {
            out.push_back(p);
        }
    }
    return out;
}

// Pieces the flood passes by: they are not part of any route, so they need no water.
bool TakesNoWater(const TubeController& piece) {
    return piece.Projection() == TubeProjectionType::HINT ||
           piece.Projection() == TubeProjectionType::DECORATE;
}

// Throws for a missing station instead of reporting an unsolved board.
StationController& StationAt(std::span<StationController* const> stations, std::size_t index) {
    if (index >= stations.size() || stations[index] == nullptr) {
        throw engine::IndexError("Station " + std::to_string(index) + " of " +
                                 std::to_string(stations.size()));
    }
    return *stations[index];
}

}  // namespace

// One flood over a board: joins are taken as found and never undone.
class CheckerService::Flood {
  public:
    explicit Flood(const Board& board) : board_(board) {}

    // Follows the route on from c, trying portals first, then pieces, then the finish station. The
    // first match decides the result; no other is tried if it fails further on.
    bool Find(ConnectorController& c) {
        if (!c.IsPortal()) {
            if (const auto entered = EnterPortal(c)) {
                return *entered;
            }
        }
        const TubeController* own = c.GetParentTube();
        for (TubeController* piece : board_.pieces) {
            // Without this, another end of the same piece could be tried against c.
            if (piece == own) {
                continue;
            }
            if (piece->State() != TubeState::SettedCorrect) {
                return false;
            }
            if (TakesNoWater(*piece)) {
                continue;
            }
            for (ConnectorController* f : piece->GetFreeConnecter()) {
                // TryConnect makes the join as well as testing it, so a success changes the board
                // for the rest of the flood.
                if (!f->TryConnect(c)) {
                    continue;
                }
                bool result = true;
                // Asked for again because the join may have changed which ends are free. With none
                // left, result stays true.
                for (ConnectorController* g : piece->GetFreeConnecter()) {
                    // Called before the && so that a failed branch does not keep the later ones
                    // from being flooded.
                    const bool branch = Find(*g);
                    result = result && branch;
                }
                return result;
            }
        }
        StationController& finish = StationAt(board_.stations, 1);
        for (ConnectorController* f : finish.Tube().GetFreeConnecter()) {
            if (f->TryConnect(c)) {
                finish.MarkAsFinish();
                return true;
            }
        }
        return false;
    }

  private:
    // The route enters a portal and leaves from the first other one; empty when no portal's
    // track end faces c, false when the portal has no partner to leave from.
    std::optional<bool> EnterPortal(ConnectorController& c) {
        for (PortalController* portal : board_.portals) {
            ConnectorController* trackEnd = portal->TubeConnector();
            if (trackEnd == nullptr || !trackEnd->TryConnect(c)) {
                continue;
            }
            // The join has filled c.next, which tells which portal was entered; if it is empty,
            // the portal being tried is used.
            engine::GameObject* entered = c.next.get();
            PortalController* e =
                entered != nullptr ? entered->GetComponent<PortalController>() : portal;
            // The partner is the first portal in board order that is not e: with two portals,
            // entering either one leads out of the other.
            PortalController* q = nullptr;
            for (PortalController* other : board_.portals) {
                if (other != e) {
                    q = other;
                    break;
                }
            }
            // A portal without a partner leads nowhere: the branch ends here unfinished.
            if (q == nullptr) {
                return false;
            }
            if (q->PortalConnector() == nullptr || e->PortalConnector() == nullptr ||
                !q->PortalConnector()->TryConnect(*e->PortalConnector())) {
                return false;
            }
            q->MarkWater();
            if (q->TubeConnector() == nullptr) {
                return false;
            }
            return Find(*q->TubeConnector());
        }
        // Unlike false, which ends the branch, an empty result sends Find on to the pieces.
        return std::nullopt;
    }

    const Board& board_;
};

CheckerService::CheckerService(engine::Container& container)
    : tubeManager(container),
      stationManager(container),
      portalManager(container),
      _container(container) {}

void CheckerService::Check() {
    const auto pieces = Pointers<TubeController>(tubeManager->Objects());
    const auto stations = Pointers<StationController>(stationManager->Objects());
    const auto portals = Pointers<PortalController>(portalManager->Objects());
    if (Solve({pieces, stations, portals})) {
        if (gameController == nullptr) {
            gameController = ResolveGameState(_container);
        }
        gameController->SetState(GameStates::GoTrain);
    }
}

// The host object is made once and used again while it exists. Each call starts its own routine,
// so two calls in a frame give two checks.
void CheckerService::StartDeferredCheck(engine::Scene& scene) {
    if (_deferredHost.get() == nullptr) {
        _deferredHost = &scene.CreateObject("DeferredCheck");
        _deferredHost->AddComponent<DeferredCheckHost>();
    }
    auto* host = _deferredHost->GetComponent<DeferredCheckHost>();
    // The service is passed as a parameter, not captured: the lambda object is gone after this
    // statement, while parameters live in the coroutine's frame. The service must outlive the
    // routine.
    host->StartCoroutine([](CheckerService& self) -> engine::Routine {
        co_await engine::WaitForFrames{1};
        self.Check();
    }(*this));
}

bool CheckerService::Solve(const Board& board) {
    // Tested before anything is cleared, so a board with a piece out of place keeps its joins and
    // water.
    for (const TubeController* piece : board.pieces) {
        if (piece->State() != TubeState::SettedCorrect) {
            return false;
        }
    }
    // The flood never undoes a join, so what an earlier check left must go before it starts.
    for (TubeController* piece : board.pieces) {
        piece->Clear();
    }
    for (StationController* station : board.stations) {
        station->Tube().Clear();
    }
    for (PortalController* portal : board.portals) {
        portal->Clear();
    }
    Flood flood(board);
    if (!flood.Find(StationAt(board.stations, 0).GetStartConnector())) {
        return false;
    }
    // Reaching the finish is not enough: a piece left dry off the route keeps the board unsolved.
    for (const TubeController* piece : board.pieces) {
        if (!TakesNoWater(*piece) && !piece->HasWater()) {
            return false;
        }
    }
    return true;
}

}  // namespace game
