#pragma once

#include "game/menu/dialog/yes_no_confirm_dialog_controller.hpp"

namespace engine {
class Platform;
}

namespace game {

// Asks whether to leave the game: the quit button of the title screen and the back key there
// both open it. Yes ends the application; no leaves everything as it was.
YesNoConfirmDialogController& OpenQuitDialog(YesNoConfirmDialogController::Factory& factory,
                                             engine::Platform& platform);

}  // namespace game
