/*
 * Gives a marker's cell from its transform position and gathers the enabled markers under an
 * object.
 */
#include "game/main/point_controller.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/main/cell_rule.hpp"

namespace game {

Vector3Int PointController::GetVector() const {
    // The game:: prefix is needed because the member of the same name hides the free function.
    return game::GetVector(transform().position());
}

std::vector<PointController*> PointController::CollectMarkers(const engine::GameObject& object) {
    std::vector<PointController*> markers;
    for (PointController* marker : object.GetComponentsInChildren<PointController>()) {
        if (marker->enabled()) {
            markers.push_back(marker);
        }
    }
    return markers;
}

}  // namespace game
