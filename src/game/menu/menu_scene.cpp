/*
 * A directly bound scene wins over the runtime's, so the runtime is resolved only when no scene is
 * found.
 */
#include "game/menu/menu_scene.hpp"

#include "engine/di/container.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"

namespace game {

engine::Scene& MenuScene(engine::Container& container) {
    if (engine::Scene* scene = container.TryResolve<engine::Scene>()) {
        return *scene;
    }
    return container.Resolve<engine::Runtime>().scene();
}

}  // namespace game
