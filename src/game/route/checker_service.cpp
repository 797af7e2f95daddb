/*
 * Runs the play's route check and carries its findings over to the scene's components. Check
 * collects the managers' objects, SolveBoard passes them to RouteCheck, and a solved board sets
 * the GoTrain state. RouteCheck first maps the result's owner and connector indices to components,
 * then writes joins, water and step numbers through those tables. StartDeferredCheck reaches the
 * same Check one frame later, by way of a routine on a host object.
 */
#include "game/route/checker_service.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/errors.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/base/process_counters.hpp"
#include "game/flow/game_state_holder.hpp"
#include "game/flow/game_states.hpp"
#include "game/map/board_object.hpp"
#include "game/map/game_map_service.hpp"
#include "game/portal/portal_controller.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/rules/play.hpp"
#include "game/tube/connector_controller.hpp"
#include "game/tube/station_controller.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"

namespace game {
namespace {

// Holds the routine of a deferred check that no piece can hold.
class DeferredCheckHost : public engine::Component {};

engine::IndexError NoStation(std::size_t index, std::size_t count) {
    return engine::IndexError("Station " + std::to_string(index) + " of " + std::to_string(count));
}

}  // namespace

// What the play's route check found, shown on the components: the joins, step numbers and
// water, written only where they changed. The check's input is the play's; the components are
// found by their names in the play, so a component that is not in it is left alone.
class CheckerService::RouteCheck {
  public:
    // The findings are written before the stations are checked, so a board without a start or
    // finish still shows its joins and water when the IndexError leaves this method.
    bool Run(rules::Play& play, const Board& board) {
        const std::optional<rules::PlayRoute> route = play.Check();
        if (!route) {
            return false;  // a piece in the hand or lying wrongly: nothing changes
        }
        Gather(*route, board);
        const rules::RouteResult& result = *route->result;
        WriteBack(*route);
        if (route->missingStart || board.stations.empty() || board.stations[0] == nullptr) {
            throw NoStation(0, board.stations.size());
        }
        board.stations[0]->GetStartConnector();  // throws: the station has no start end
        if (result.missingFinish) {
            throw NoStation(1, board.stations.size());
        }
        return result.solved;
    }

  private:
    // At most one of the two pointers is set. Both stay null when the play knows an owner for
    // which the board has no component, and the later loops skip such an owner.
    struct Owner {
        TubeController* tube = nullptr;      // a piece or a station's piece
        PortalController* portal = nullptr;  // a portal
    };

    // The route owner that is the play object id, among owners [first, last) (each group of
    // the play's route owners is in the order of the names it handed out).
    static std::optional<std::size_t> OwnerOf(std::span<const rules::ObjectId> owners,
                                              std::size_t first, std::size_t last,
                                              rules::ObjectId id) {
        // The binary search needs the ids in [first, last) to be ascending. The index returned
        // counts from the start of all owners, not of the group: with first = 3, a hit on the
        // group's second id gives 4.
        const auto begin = owners.begin() + static_cast<std::ptrdiff_t>(first);
        const auto end = owners.begin() + static_cast<std::ptrdiff_t>(last);
        const auto it = std::lower_bound(begin, end, id);
        // lower_bound stops at the first id that is not smaller, so an absent id ends either at
        // the end or on a larger one; both mean not found.
        if (it == end || *it != id) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(it - owners.begin());
    }

    // Fills two tables that run parallel to the route input: owners_ by owner index and
    // connectors_ by connector index. Owners must come first, as each connector is looked up
    // through its owner.
    void Gather(const rules::PlayRoute& route, const Board& board) {
        const auto owners = route.input->Owners();
        owners_.assign(owners.size(), {});
        // The route owners are the pieces, then the portals, then the stations.
        std::size_t pieces = 0;
        // The two counts are the borders between the groups. For two pieces, two portals and two
        // stations, pieces becomes 2 and portals 4, so the ranges are [0, 2), [2, 4) and [4, 6).
        while (pieces < owners.size() && owners[pieces].kind == rules::OwnerKind::Piece) {
            ++pieces;
        }
        std::size_t portals = pieces;
        while (portals < owners.size() && owners[portals].kind == rules::OwnerKind::Portal) {
            ++portals;
        }
        const auto place = [&](rules::ObjectId id, std::size_t first, std::size_t last,
                               Owner owner) {
            if (const auto k = OwnerOf(route.owners, first, last, id)) {
                owners_[*k] = owner;
            }
        };
        for (TubeController* piece : board.pieces) {
            if (piece != nullptr) {
                place(piece->PlayId(), 0, pieces, {piece, nullptr});
            }
        }
        for (PortalController* portal : board.portals) {
            if (portal != nullptr) {
                place(BoardObject::IdOf(portal->gameObject()), pieces, portals, {nullptr, portal});
            }
        }
        for (StationController* station : board.stations) {
            if (station != nullptr) {
                place(station->Tube().PlayId(), portals, owners.size(),
                      {&station->Tube(), nullptr});
            }
        }
        const auto ends = route.input->Connectors();
        // Starting from null matters: a connector whose owner has no component keeps null, and
        // WriteBack tests for that.
        connectors_.assign(ends.size(), nullptr);
        for (std::size_t c = 0; c < ends.size(); ++c) {
            const Owner& owner = owners_[static_cast<std::size_t>(ends[c].owner)];
            const std::uint8_t end = route.ends[c];
            if (owner.tube != nullptr) {
                connectors_[c] = owner.tube->EndAt(end);
            } else if (owner.portal != nullptr) {
                // A portal has two ends, told apart by kLink: that one is the link to another
                // portal, any other value is the track end.
                connectors_[c] = end == rules::PlayRoute::kLink ? owner.portal->PortalConnector()
                                                                : owner.portal->TubeConnector();
            }
        }
    }

    // The order of the passes counts: ClearWater runs over the dry owners before the last pass
    // marks the reached ones.
    void WriteBack(const rules::PlayRoute& route) {
        const rules::RouteResult& result = *route.result;
        const auto owners = route.input->Owners();
        const auto ends = route.input->Connectors();
        // Joins first, as they stand after the flood.
        for (std::size_t c = 0; c < connectors_.size(); ++c) {
            ConnectorController* connector = connectors_[c];
            if (connector == nullptr) {
                continue;
            }
            // Partner and next are connector indices, and a negative one means there is none,
            // which is written as null.
            const std::int16_t partner = result.partner[c];
            ConnectorController* joined = partner >= 0 ? connectors_[partner] : nullptr;
            if (connector->GetConnected() != joined) {
                connector->SetConnect(joined);
            }
            const std::int16_t next = result.next[c];
            ConnectorController* reached = next >= 0 ? connectors_[next] : nullptr;
            // The result names the connector reached, but the component stores the object that
            // connector belongs to, so the index is followed to its parent.
            engine::GameObject* entered = reached != nullptr ? reached->parent.get() : nullptr;
            if (connector->GetNext() != entered) {
                connector->next = entered;
            }
        }
        // Water and resting tints for everything the flood did not reach.
        for (std::size_t o = 0; o < owners_.size(); ++o) {
            if (result.water[o] != 0) {
                continue;
            }
            if (owners_[o].tube != nullptr) {
                owners_[o].tube->ClearWater();
            } else if (owners_[o].portal != nullptr) {
                owners_[o].portal->ClearWater();
            }
        }
        // Step numbers and the order of ends, in the order the joins were made.
        joinedSoFar_.assign(connectors_.size(), 0);
        ProcessCounters& counters = ProcessCounters::Process();
        for (const rules::RouteJoin& join : result.joins) {
            if (join.from == rules::RouteJoin::kFinishMark) {
                // In a finish mark, reached is an owner index, while in an ordinary join it is a
                // connector index. The finish's ends are the count connectors from first on. With
                // first 6, count 3 and connector 7 already joined, only 6 and 8 get
                // kFinishStepNumber.
                const rules::RouteOwner& finish = owners[join.reached];
                for (std::int16_t k = 0; k < finish.count; ++k) {
                    const auto c = static_cast<std::size_t>(finish.first + k);
                    if (joinedSoFar_[c] == 0 && connectors_[c] != nullptr) {
                        connectors_[c]->pathStepNumber = StationController::kFinishStepNumber;
                    }
                }
                continue;
            }
            // The value is the higher number of the pair: for 6, the end left gets 5 and the end
            // reached gets 6. It is taken even when a component is absent, so gaps in the board do
            // not shift the numbering.
            const std::int32_t i = counters.NextStepPair();
            joinedSoFar_[join.from] = 1;
            joinedSoFar_[join.reached] = 1;
            if (connectors_[join.from] != nullptr) {
                connectors_[join.from]->pathStepNumber = i - 1;
            }
            if (connectors_[join.reached] != nullptr) {
                connectors_[join.reached]->pathStepNumber = i;
            }
            const Owner& reached = owners_[ends[join.reached].owner];
            if (reached.tube != nullptr) {
                reached.tube->ClearWater();  // resting tint, as every check leaves it
                reached.tube->MarkWater(i);
            } else if (reached.portal != nullptr) {
                reached.portal->MarkWater();
            }
        }
    }

    // These tables are members so that their storage is reused; each run refills them with assign
    // before reading, and no pointer from an earlier check is used again.
    std::vector<Owner> owners_;
    std::vector<ConnectorController*> connectors_;
    std::vector<std::uint8_t> joinedSoFar_;
};

CheckerService::CheckerService(engine::Container& container)
    : _routeCheck(std::make_unique<RouteCheck>()),
      tubeManager(container),
      stationManager(container),
      portalManager(container),
      _gameMapService(container),
      _container(container) {}

// Defined here, where RouteCheck is a complete type; the unique_ptr could not delete it from the
// header, which only declares it.
CheckerService::~CheckerService() = default;

void CheckerService::Check() {
    // The Board merely borrows the object lists and lives for this one call. An unsolved board
    // leaves the game state untouched.
    if (SolveBoard({tubeManager->Objects(), stationManager->Objects(), portalManager->Objects()})) {
        // The state holder is resolved at the first solved board and kept for later ones.
        if (gameController == nullptr) {
            gameController = ResolveGameState(_container);
        }
        gameController->SetState(GameStates::GoTrain);
    }
}

void CheckerService::StartDeferredCheck(engine::Scene& scene) {
    // One host serves all deferred checks: it is made when the reference is empty and reused
    // otherwise.
    if (_deferredHost.get() == nullptr) {
        _deferredHost = &scene.CreateObject("DeferredCheck");
        _deferredHost->AddComponent<DeferredCheckHost>();
    }
    auto* host = _deferredHost->GetComponent<DeferredCheckHost>();
    // The service is passed as a parameter, not captured: captures live in the lambda object,
    // which is gone after this statement, while parameters are kept in the coroutine frame. It is
    // held by reference, so the service must outlive the wait.
    host->StartCoroutine([](CheckerService& self) -> engine::Routine {
        co_await engine::WaitForFrames{1};
        self.Check();
    }(*this));
}

bool CheckerService::SolveBoard(const Board& board) {
    return _routeCheck->Run(_gameMapService->Play(), board);
}

}  // namespace game
