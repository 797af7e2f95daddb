/*
 * Puts a confirmation between the play screen's two buttons and what they do. Awake wires each
 * button to its question, and the question's yes action calls the game flow to restart or to go to
 * the menu. The no actions are empty, so declining leaves the level running.
 */
#include "game/menu/elements/game_button_panel_controller.hpp"

#include <string>

#include "engine/di/container.hpp"
#include "engine/ui/button.hpp"
#include "game/level/game_flow.hpp"

namespace game {

void GameButtonPanelController::Inject(engine::Container& container) {
    _gameController.emplace(container);
    // May be null; then neither question opens, and nothing restarts or leaves unasked.
    confirmDialogFactory = container.TryResolve<YesNoConfirmDialogController::Factory>();
}

void GameButtonPanelController::Awake() {
    if (engine::Button* b = restartBtn.get()) {
        b->AddListener([this] { AskRestart(); });
    }
    if (engine::Button* b = exitBtn.get()) {
        b->AddListener([this] { AskExit(); });
    }
}

void GameButtonPanelController::AskRestart() {
    if (confirmDialogFactory == nullptr) {
        return;
    }
    // Create returns before the player has answered, so the restart happens later, from the
    // callback. It holds this, so the panel must still exist when yes is pressed.
    confirmDialogFactory->Create(ConfirmDialogParam(
        std::string("$dlg.level.reset.header.text"), std::string("$dlg.level.reset.body.text"),
        [this] { (*_gameController)->RestartGame(); }, [] {},
        std::string("$dlg.level.reset.btn.yes"), std::string("$dlg.level.reset.btn.no")));
}

void GameButtonPanelController::AskExit() {
    if (confirmDialogFactory == nullptr) {
        return;
    }
    // The same callback rule applies here; the back key reaches this question through AskExit too.
    confirmDialogFactory->Create(ConfirmDialogParam(
        std::string("$dlg.level.leave.header.text"), std::string("$dlg.level.leave.body.text"),
        [this] { (*_gameController)->GoToMenu(); }, [] {}, std::string("$dlg.level.leave.btn.yes"),
        std::string("$dlg.level.leave.btn.no")));
}

}  // namespace game
