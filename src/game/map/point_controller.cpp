/*
 * Places markers on an object's cells and reads the cells back from them. AddMarkers sets them
 * relative to the object, and GetVector rounds their current world position, so the answer follows
 * each move and turn without an update.
 */
#include "game/map/point_controller.hpp"

#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "game/map/cell_rule.hpp"

namespace game {

Vector3Int PointController::GetVector() const {
    // The namespace is needed: inside the class, the plain name finds this member, which takes no
    // argument.
    return game::GetVector(transform().position());
}

std::vector<PointController*> PointController::CollectMarkers(const engine::GameObject& object) {
    std::vector<PointController*> markers;
    for (PointController* marker : object.GetComponentsInChildren<PointController>()) {
        // A disabled marker is left out, so its cell is missing from what the object is said to
        // cover.
        if (marker->enabled()) {
            markers.push_back(marker);
        }
    }
    return markers;
}

void PointController::AddMarkers(engine::Scene& scene, engine::GameObject& object,
                                 std::span<const Vector2Int> cells) {
    int k = 0;
    for (const Vector2Int cell : cells) {
        engine::GameObject& point = scene.CreateObject("Point" + std::to_string(k++), &object);
        // The offset is local: cell (1, 0) under an unturned, unscaled object at (3, 4) lands on
        // (4, 4).
        point.transform().SetLocalPosition(
            {static_cast<float>(cell.x), static_cast<float>(cell.y), 0.0f});
        point.AddComponent<PointController>();
    }
}

}  // namespace game
