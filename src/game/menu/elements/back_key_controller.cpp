/*
 * Turns a press of the back key into one step back. Back looks for something to close from the top
 * down: an unanswered confirmation, then the options dialog, then whatever the last menu in the
 * manager's list is showing. Each stage returns once it has found its target, so a single press
 * does not close two things. The dialogs and menus are looked up anew at every press; only the
 * container and the menu manager are kept between presses.
 */
#include "game/menu/elements/back_key_controller.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/di/container.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/menu/dialog/confirm_dialog_controller.hpp"
#include "game/menu/dialog/dialog_manager.hpp"
#include "game/menu/dialog/option_dialog_controller.hpp"
#include "game/menu/elements/game_button_panel_controller.hpp"
#include "game/menu/elements/level_select_controller.hpp"
#include "game/menu/menu_manager.hpp"
#include "game/menu/menus/game_menu.hpp"
#include "game/menu/menus/menu_base.hpp"
#include "game/menu/menus/start_menu.hpp"
#include "game/menu/menus/start_option_menu.hpp"

namespace game {

void BackKeyController::Inject(engine::Container& container) {
    _container = &container;
    // May stay null; the dialogs can still be closed then, but the menu steps are skipped.
    _menuManager = container.TryResolve<MenuManager>();
}

bool BackKeyController::IsBackKey(const std::string& key) {
    return key == "escape" || key == "ac back";
}

void BackKeyController::Update() {
    const auto& keys = runtime().input().keysDown;
    // Two back keys reported in the same frame still make one step.
    if (std::any_of(keys.begin(), keys.end(), IsBackKey)) {
        Back();
    }
}

void BackKeyController::Back() {
    // The dialog made last is drawn over the others.
    ConfirmDialogController* top = nullptr;
    // The walk has no early exit because the last match is the one wanted. With two questions
    // open, the later one met is declined and the earlier waits for the next press.
    scene().ForEachActive([&top](engine::GameObject& object) {
        for (ConfirmDialogController* dialog : object.GetComponents<ConfirmDialogController>()) {
            // A dialog already answered or destroyed may still be met in the scene; counting it
            // would let it swallow the press.
            if (!dialog->destroyed() && !dialog->answered()) {
                top = dialog;
            }
        }
    });
    if (top != nullptr) {
        top->Decline();
        return;
    }
    // The options dialog lies under any question it asked (those are answered above).
    OptionDialogController* options = nullptr;
    scene().ForEachActive([&options](engine::GameObject& object) {
        if (auto* dialog = object.GetComponent<OptionDialogController>();
            dialog != nullptr && !dialog->destroyed()) {
            // As above, the last one found wins.
            options = dialog;
        }
    });
    if (options != nullptr) {
        options->Close();
        return;
    }
    if (_menuManager == nullptr) {
        return;
    }
    const std::vector<MenuBase*> menus = _menuManager->Menus();
    if (menus.empty()) {
        return;
    }
    // The last menu in the list is taken as the one on screen.
    MenuBase* shown = menus.back();
    // The play screen ends here even when it has no button panel, so the key does not fall through
    // to the title screen's steps.
    if (dynamic_cast<GameMenu*>(shown) != nullptr) {
        if (auto* panel = shown->gameObject().GetComponentInChildren<GameButtonPanelController>()) {
            panel->AskExit();
        }
        return;
    }
    // A package's level grid goes back to the packages.
    if (auto* grid = shown->gameObject().GetComponentInChildren<LevelSelectController>();
        grid != nullptr && grid->IsOpen()) {
        // The grid is tried before the package panel, so a press while both are showing closes the
        // grid alone.
        grid->Close();
        return;
    }
    // The package panel goes back to the title.
    if (auto* title = dynamic_cast<StartOptionMenu*>(shown);
        title != nullptr && title->ShowsPackages()) {
        title->BackToTitle();
        return;
    }
    // From here on only the title screen answers the key; any other menu ignores it.
    if (dynamic_cast<StartMenu*>(shown) == nullptr) {
        return;
    }
    engine::System& system = runtime().platform().system;
    if (!system.CanQuit()) {
        system.Quit();  // a page is left: there is nothing to ask about
        return;
    }
    if (_container != nullptr) {
        // Looked up at the press itself, so a container without a DialogManager just leaves the
        // key without effect.
        if (auto* dialogs = _container->TryResolve<DialogManager>()) {
            dialogs->QuitDialog();  // the title screen's quit button asks the same
        }
    }
}

}  // namespace game
