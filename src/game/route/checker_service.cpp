#include "game/route/checker_service.hpp"

#include <limits>
#include <string>

#include "engine/core/errors.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/main/game_states.hpp"
#include "game/portal/portal_controller.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/rules/route.hpp"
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

// Pieces the flood passes by: they are not part of any route, so they need no water.
bool TakesNoWater(const TubeController& piece) {
    return piece.Projection() == TubeProjectionType::HINT ||
           piece.Projection() == TubeProjectionType::DECORATE;
}

engine::IndexError NoStation(std::size_t index, std::size_t count) {
    return engine::IndexError("Station " + std::to_string(index) + " of " + std::to_string(count));
}

}  // namespace

// The components as the rules core sees them: what each owner and connector of the core's
// input is on the board, so the flood's findings go back to the right component, and only
// where they changed.
class CheckerService::RouteCheck {
  public:
    bool Run(const Board& board) {
        for (const TubeController* piece : board.pieces) {
            if (piece != nullptr && piece->State() != TubeState::SettedCorrect) {
                return false;
            }
        }
        Gather(board);
        const rules::RouteResult& result = flood_.Run(input_);
        WriteBack(result);
        if (board.stations.empty() || board.stations[0] == nullptr) {
            throw NoStation(0, board.stations.size());
        }
        if (startMissing_) {
            board.stations[0]->GetStartConnector();  // throws: the station has no start end
        }
        if (result.missingFinish) {
            throw NoStation(1, board.stations.size());
        }
        return result.solved;
    }

  private:
    struct Owner {
        TubeController* tube = nullptr;      // a piece or a station's piece
        PortalController* portal = nullptr;  // a portal
        StationController* finish = nullptr;
    };

    void AddTubeEnds(TubeController& tube) {
        for (ConnectorController* c : tube.Connectors()) {
            input_.AddEnd(tube.RouteEnd(*c));
            connectors_.push_back(c);
        }
    }

    void Gather(const Board& board) {
        input_.Clear();
        owners_.clear();
        connectors_.clear();
        startMissing_ = false;
        for (TubeController* piece : board.pieces) {
            if (piece == nullptr) {
                continue;
            }
            input_.AddOwner(rules::OwnerKind::Piece, !TakesNoWater(*piece));
            owners_.push_back({piece, nullptr, nullptr});
            AddTubeEnds(*piece);
        }
        for (PortalController* portal : board.portals) {
            if (portal == nullptr) {
                continue;
            }
            input_.AddOwner(rules::OwnerKind::Portal);
            owners_.push_back({nullptr, portal, nullptr});
            if (ConnectorController* track = portal->TubeConnector()) {
                input_.AddPortalTrack(portal->RouteTrack());
                connectors_.push_back(track);
            }
            if (ConnectorController* link = portal->PortalConnector()) {
                input_.AddPortalLink({});
                connectors_.push_back(link);
            }
        }
        for (std::size_t k = 0; k < board.stations.size(); ++k) {
            StationController* station = board.stations[k];
            if (station == nullptr) {
                continue;
            }
            TubeController& tube = station->Tube();
            const std::int16_t owner = input_.AddOwner(rules::OwnerKind::Station);
            owners_.push_back({&tube, nullptr, k == 1 ? station : nullptr});
            const auto first = static_cast<std::int16_t>(connectors_.size());
            AddTubeEnds(tube);
            if (k == 0) {
                startMissing_ = true;
                for (std::size_t e = 0; e < tube.Connectors().size(); ++e) {
                    if (tube.Connectors()[e]->gameObject().name() ==
                        StationController::kStartConnectorName) {
                        input_.SetStart(static_cast<std::int16_t>(first + e));
                        startMissing_ = false;
                        break;
                    }
                }
            } else if (k == 1) {
                input_.SetFinish(owner);
            }
        }
        if (startMissing_) {
            input_.SetStart(-1);
        }
    }

    void WriteBack(const rules::RouteResult& result) {
        const auto owners = input_.Owners();
        const auto ends = input_.Connectors();
        // Joins first, as they stand after the flood.
        for (std::size_t c = 0; c < connectors_.size(); ++c) {
            ConnectorController& connector = *connectors_[c];
            const std::int16_t partner = result.partner[c];
            ConnectorController* joined = partner >= 0 ? connectors_[partner] : nullptr;
            if (connector.GetConnected() != joined) {
                connector.SetConnect(joined);
            }
            const std::int16_t next = result.next[c];
            engine::GameObject* entered = next >= 0 ? connectors_[next]->parent.get() : nullptr;
            if (connector.GetNext() != entered) {
                connector.next = entered;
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
        std::int32_t& i = ConnectorController::i;
        for (const rules::RouteJoin& join : result.joins) {
            if (join.from == rules::RouteJoin::kFinishMark) {
                const rules::RouteOwner& finish = owners[join.reached];
                for (std::int16_t k = 0; k < finish.count; ++k) {
                    const auto c = static_cast<std::size_t>(finish.first + k);
                    if (joinedSoFar_[c] == 0) {
                        connectors_[c]->pathStepNumber = StationController::kFinishStepNumber;
                    }
                }
                continue;
            }
            connectors_[join.from]->pathStepNumber = i + 1;
            connectors_[join.reached]->pathStepNumber = i + 2;
            i += 2;
            joinedSoFar_[join.from] = 1;
            joinedSoFar_[join.reached] = 1;
            const Owner& reached = owners_[ends[join.reached].owner];
            if (reached.tube != nullptr) {
                reached.tube->ClearWater();  // resting tint, as every check leaves it
                reached.tube->MarkWater(i);
            } else if (reached.portal != nullptr) {
                reached.portal->MarkWater();
            }
        }
    }

    rules::RouteInput input_;
    rules::RouteFlood flood_;
    std::vector<Owner> owners_;
    std::vector<ConnectorController*> connectors_;
    std::vector<std::uint8_t> joinedSoFar_;
    bool startMissing_ = false;
};

CheckerService::CheckerService(engine::Container& container)
    : _routeCheck(std::make_unique<RouteCheck>()),
      tubeManager(container),
      stationManager(container),
      portalManager(container),
      _container(container) {}

CheckerService::~CheckerService() = default;

void CheckerService::Check() {
    if (SolveBoard({tubeManager->Objects(), stationManager->Objects(), portalManager->Objects()})) {
        if (gameController == nullptr) {
            gameController = ResolveGameState(_container);
        }
        gameController->SetState(GameStates::GoTrain);
    }
}

void CheckerService::StartDeferredCheck(engine::Scene& scene) {
    if (_deferredHost.get() == nullptr) {
        _deferredHost = &scene.CreateObject("DeferredCheck");
        _deferredHost->AddComponent<DeferredCheckHost>();
    }
    auto* host = _deferredHost->GetComponent<DeferredCheckHost>();
    host->StartCoroutine([](CheckerService& self) -> engine::Routine {
        co_await engine::WaitForFrames{1};
        self.Check();
    }(*this));
}

bool CheckerService::Solve(const Board& board) {
    RouteCheck check;
    return check.Run(board);
}

bool CheckerService::SolveBoard(const Board& board) {
    return _routeCheck->Run(board);
}

}  // namespace game
