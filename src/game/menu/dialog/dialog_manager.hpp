#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/di/lazy.hpp"
#include "game/menu/dialog/confirm_dialog_param.hpp"
#include "game/menu/dialog/congradulation_dialog_controller.hpp"
#include "game/menu/dialog/yes_no_confirm_dialog_controller.hpp"

namespace engine {
class Container;
class Platform;
}  // namespace engine

namespace game {

class GameController;
struct GameSetting;
struct ApplicationSetting;

// Builds the game's questions and asks the dialog factories to show them. Keeps no state
// between calls. Purchase and options dialogs come with the package shop and the options.
class DialogManager {
  public:
    // Resolves the two dialog factories, GameSetting and, on first use, GameController;
    // the store page needs ApplicationSetting and a platform (engine::Platform, or the
    // bound engine::Runtime's).
    explicit DialogManager(engine::Container& container);

    YesNoConfirmDialogController& CreateYesNoDialog(ConfirmDialogParam::Key caption,
                                                    ConfirmDialogParam::Key body,
                                                    ConfirmDialogParam::Key yesTextKey,
                                                    ConfirmDialogParam::Key noTextKey,
                                                    ConfirmDialogParam::Action yes,
                                                    ConfirmDialogParam::Action no = {});
    // Coins are short for a purchase.
    YesNoConfirmDialogController& NoMoneyDialog();
    // The level is complete: train size, railway length, coins paid. After level 3 of
    // SIMPLE (outside developer mode) the rating prompt is shown instead.
    void CongradulationDialog(int32_t wagonCount, int32_t railwayLength, int32_t reward);

    // Opens the application's page in the store.
    void OpenStorePage();

  private:
    YesNoConfirmDialogController::Factory& confirmDialogFactory;
    CongradulationDialogController::Factory& congradulationDialogFactory;
    const GameSetting& _setting;
    engine::Lazy<GameController> gameController;
    engine::Container& container_;
};

}  // namespace game
