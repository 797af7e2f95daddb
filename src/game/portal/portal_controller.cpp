/*
 * Runs a portal on the board: Awake sorts its connectors into the portal end and the tube end, and
 * both ways of turning it change the transform and _rotate, then report to BoardObject::Turned.
 */
#include "game/portal/portal_controller.hpp"

#include <string>

#include "engine/di/container.hpp"
#include "engine/render/renderers.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/map/board_object.hpp"
#include "game/map/cell_drag.hpp"
#include "game/map/cell_rule.hpp"
#include "game/settings/game_setting.hpp"
#include "game/tube/connector_controller.hpp"

namespace game {

void PortalController::ShowPair(std::int32_t pair) {
    if (_pairMark != nullptr) {
        // The second modulo keeps a negative pair in range: -1 gives 3, and 5 gives 1.
        _pairMark->sprite =
            "portal_pair_" + std::to_string(((pair % kPairMarks) + kPairMarks) % kPairMarks);
    }
}

void PortalController::Inject(engine::Container& container) {
    _setting = &container.Resolve<GameSetting>();
}

void PortalController::Awake() {
    for (ConnectorController* c : gameObject().GetComponentsInChildren<ConnectorController>()) {
        // Disabled connectors are passed over; of several that match one end, the last found is
        // kept.
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        if (c->GetDirection() == Direction::PORTAL) {
            portalConnector = c;
        } else {
            tubeConnector = c;
        }
    }
}

void PortalController::Update() {
    // Without an injected setting, debug counts as off.
    if (!CellDrag::TappedInEditor(*this, _setting != nullptr && _setting->isDebug)) {
        return;
    }
    transform().SetLocalRotation(transform().localRotation() + 90.0f);
    // Wraps after a full turn, so 3 is followed by 0.
    _rotate = (_rotate + 1) % 4;
    BoardObject::Turned(gameObject(), _rotate);
}

void PortalController::SetRotate(std::int32_t value) {
    _rotate = value;
    // Added to the present rotation: a value of 3 turns an unturned portal to 270 degrees, but one
    // already turned goes on from there.
    transform().SetLocalRotation(transform().localRotation() + 90.0f * static_cast<float>(value));
    BoardObject::Turned(gameObject(), _rotate);
}

Vector3Int PortalController::GetVector() const {
    return game::GetVector(transform().position());
}

}  // namespace game
