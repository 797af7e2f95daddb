#pragma once

#include "engine/scene/ref.hpp"
#include "game/plane/plane_controller.hpp"
#include "game/rules/vector_int.hpp"
#include "game/settings/prefab_settings.hpp"

namespace engine {
class Container;
}

namespace game {

// The one background plane, made on the first load and again after it was cleared.
class PlaneManager {
  public:
    static constexpr Vector2Int kPlaneCell{4, 4};

    explicit PlaneManager(engine::Container& container);

    // Makes the plane from PlanePrefab at cell (4, 4) when there is none.
    void CreateIfNotExist();
    // Destroys the plane, if any.
    void Clear();
    PlaneController* Plane() const { return plane.get(); }

  private:
    const PrefabSettings& _prefabSettings;
    PlaneController::Factory& _planeFactory;
    engine::Ref<PlaneController> plane;
};

}  // namespace game
