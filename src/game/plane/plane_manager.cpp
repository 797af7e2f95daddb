/*
 * Keeps at most one background plane: creation does nothing while the reference is set, and
 * clearing destroys the object and empties the reference, so that the next creation makes a new
 * one.
 */
#include "game/plane/plane_manager.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/base/create_param.hpp"

namespace game {

PlaneManager::PlaneManager(engine::Container& container)
    : _prefabSettings(container.Resolve<PrefabSettings>()),
      _planeFactory(container.Resolve<PlaneController::Factory>()) {}

void PlaneManager::CreateIfNotExist() {
    if (plane) {
        return;
    }
    plane = &_planeFactory.Create(PlaneParam(_prefabSettings.PlanePrefab, kPlaneCell));
}

void PlaneManager::Clear() {
    // Null when there is no plane, so a repeated Clear destroys nothing.
    if (PlaneController* current = plane.get()) {
        current->scene().Destroy(current->gameObject());
    }
    plane.reset();
}

}  // namespace game
