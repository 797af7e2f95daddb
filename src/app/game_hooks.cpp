/*
 * Supplies the default scene, a world holding just the main camera, and the function that builds
 * that camera.
 */
#include "app/game_hooks.hpp"

#include "engine/camera/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"

namespace app {

void GameHooks::BuildScene(AppContext& context) {
    BuildMainCamera(context.runtime);
}

engine::GameObject& BuildMainCamera(engine::Runtime& runtime) {
    engine::GameObject& object = runtime.scene().CreateObject("Main Camera");
    object.transform().SetPosition({4.0f, 5.5f, -10.0f});
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    const engine::Vec2 screen = runtime.screenSize();
    // Worked out once from the screen size at build time, so it needs a runtime that already knows
    // its screen.
    camera.orthographicSize = engine::FitOrthographicSize(screen.x, screen.y);
    return object;
}

}  // namespace app
