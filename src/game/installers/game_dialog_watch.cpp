/*
 * Tells whether a dialog is open by walking the active objects of the menu scene and looking for
 * either of two dialog components.
 */
#include "game/installers/game_dialog_watch.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/menu/dialog/confirm_dialog_controller.hpp"
#include "game/menu/dialog/option_dialog_controller.hpp"
#include "game/menu/menu_scene.hpp"

namespace game {

namespace {

template <class Dialog>
bool Shown(engine::GameObject& object) {
    const Dialog* dialog = object.GetComponent<Dialog>();
    return dialog != nullptr && !dialog->destroyed();
}

}  // namespace

bool GameDialogWatch::AnyOpen() const {
    bool open = false;
    MenuScene(_container).ForEachActive([&open](engine::GameObject& object) {
        // Once open is true the component lookups are skipped, though the walk itself goes on.
        open =
            open || Shown<ConfirmDialogController>(object) || Shown<OptionDialogController>(object);
    });
    return open;
}

}  // namespace game
