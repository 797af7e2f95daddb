/*
 * Derives an obstacle's cell from its transform's position; no separate copy is kept.
 */
#include "game/stone/stone_controller.hpp"

#include "engine/scene/transform.hpp"
#include "game/map/cell_rule.hpp"

namespace game {

Vector3Int StoneController::GetVector() const {
    // The prefix is needed: the method's own name hides the free function.
    return game::GetVector(transform().position());
}

}  // namespace game
