/*
 * Attaches the editing components to a board object, as the debug flag and the two arguments
 * decide.
 */
#include "game/editor/editor_components.hpp"

#include "engine/di/container.hpp"
#include "game/editor/debug_move_controller.hpp"
#include "game/editor/removable.hpp"
#include "game/settings/game_setting.hpp"

namespace game {

EditorComponents::EditorComponents(engine::Container& container)
    : _container(container), _setting(container.Resolve<GameSetting>()) {}

// The flag is read at each call, so changing it affects objects passed in later, not those already
// equipped.
void EditorComponents::AddTo(engine::GameObject& object, bool piece, bool movesFreely) {
    if (_setting.isDebug || piece) {
        _container.AddInjectedComponent<Removable>(object);
    }
    if (_setting.isDebug && movesFreely) {
        _container.AddInjectedComponent<DebugMoveController>(object);
    }
}

}  // namespace game
