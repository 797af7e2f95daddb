#include "game/menu/dialog/quit_dialog.hpp"

#include <string>

#include "engine/platform/platform.hpp"
#include "game/menu/dialog/confirm_dialog_param.hpp"

namespace game {

YesNoConfirmDialogController& OpenQuitDialog(YesNoConfirmDialogController::Factory& factory,
                                             engine::Platform& platform) {
    // No caption and the template's own button labels.
    return factory.Create(ConfirmDialogParam(
        std::string("$dlg.quit.header"), [&platform] { platform.Quit(); }, [] {}));
}

}  // namespace game
