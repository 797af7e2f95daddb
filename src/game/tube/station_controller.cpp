/*
 * Makes a track piece act as a station: position, rotation, ends and water are all delegated to
 * the piece, and the station itself adds the role signs and the choice of the start end.
 */
#include "game/tube/station_controller.hpp"

#include "engine/core/errors.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/game_object.hpp"
#include "game/tube/connector_controller.hpp"
#include "game/tube/tube_controller.hpp"

namespace game {

// The piece must be assigned before this runs, or Tube() throws.
void StationController::Awake() {
    // A station's piece always carries water: the route starts (or ends) in it.
    Tube().MarkWater(0);
}

// Each sign is set either way, so a role change also hides the old sign, and NONE hides both.
void StationController::ShowRole(Role role) {
    if (startSign != nullptr) {
        startSign->SetActive(role == Role::START);
    }
    if (finishSign != nullptr) {
        finishSign->SetActive(role == Role::FINISH);
    }
}

ConnectorController& StationController::GetStartConnector() const {
    for (ConnectorController* c : Tube().Connectors()) {
        // The end is found by object name, so renaming it in the shape table breaks the lookup.
        if (c->gameObject().name() == kStartConnectorName) {
            return *c;
        }
    }
    throw engine::InvalidOperation("The station '" + gameObject().name() +
                                   "' has no connector named PointConnector1");
}

const std::vector<ConnectorController*>& StationController::GetConnectors() const {
    return Tube().Connectors();
}

Vector3Int StationController::GetVector() const {
    return Tube().GetVector();
}

TubeController& StationController::Tube() const {
    if (tube == nullptr) {
        throw engine::InvalidOperation("The station '" + gameObject().name() + "' has no piece");
    }
    return *tube;
}

void StationController::SetRotate(std::int32_t value) {
    Tube().SetRotate(value);
}

}  // namespace game
