#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/di/lazy.hpp"
#include "game/menu/dialog/confirm_dialog_param.hpp"
#include "game/menu/dialog/congradulation_dialog_controller.hpp"
#include "game/menu/dialog/option_dialog_controller.hpp"
#include "game/menu/dialog/purchase_dialog_controller.hpp"
#include "game/menu/dialog/yes_no_confirm_dialog_controller.hpp"
#include "game/money/purchase_dialogs.hpp"
#include "game/rules/level/level_package.hpp"
#include "game/rules/level/train_type.hpp"

namespace engine {
class Container;
class System;
}  // namespace engine

namespace game {

class GameFlow;
class LevelLoadManager;
class LevelPackageManager;
class MoneyService;
class PriceManager;
class PurchaseManager;
struct ApplicationSetting;
struct BuyItemTextureSettings;
struct GameSetting;
struct PackagesTextureSettings;
struct PriceSetting;

// Builds the game's questions and asks the dialog factories to show them. Keeps no state
// between calls.
class DialogManager : public PurchaseDialogs {
  public:
    // Resolves the confirmation and congratulation factories and GameSetting at once, the
    // rest on first use; the store page and quitting need ApplicationSetting and the system
    // (engine::System, or the bound engine::Runtime's).
    explicit DialogManager(engine::Container& container);

    YesNoConfirmDialogController& CreateYesNoDialog(ConfirmDialogParam::Key caption,
                                                    ConfirmDialogParam::Key body,
                                                    ConfirmDialogParam::Key yesTextKey,
                                                    ConfirmDialogParam::Key noTextKey,
                                                    ConfirmDialogParam::Action yes,
                                                    ConfirmDialogParam::Action no = {});
    // Coins are short for a purchase of this price: says what the player has and what it
    // costs, with one answer.
    YesNoConfirmDialogController& NoMoneyDialog(std::int32_t price) override;
    // The level is complete: train size, railway length, coins paid. After level 3 of
    // SIMPLE (outside developer mode) the rating prompt is shown instead. packageDone: the
    // level has just completed its package, so the dialog says so and names the package to
    // play or buy next.
    void CongradulationDialog(int32_t wagonCount, int32_t railwayLength, int32_t reward,
                              bool packageDone = false);

    // A package for sale, at its price now; accepting buys it.
    PurchaseDialogController& BuyDialog(LevelPackage package) override;
    // The next wagon, at its price now (it doubles with every wagon owned); accepting buys it.
    PurchaseDialogController& BuyDialog(TrainType type) override;
    // Ten hints at ten times the hint price; accepting buys them.
    PurchaseDialogController& BuyHintDialog() override;
    // The level has no piece left to show as a hint: says so, sells nothing.
    YesNoConfirmDialogController& NoHintsLeftDialog() override;
    // Progress is not being saved (works false), or saving works again: one answer.
    YesNoConfirmDialogController& SavingDialog(bool works);

    // The options dialog (always on the start menu).
    OptionDialogController& OpenOptionDialog();
    // Asks whether to quit; yes ends the application, no does nothing.
    YesNoConfirmDialogController& QuitDialog();

    // Opens the application's page in the store.
    void OpenStorePage();

    // The caption of the level-complete dialog when the level completed its package.
    static constexpr const char* kPackageDoneCaption = "$dlg.congradulation.package.done";
    // The hint purchase offers this many at once.
    static constexpr std::int32_t kHintBatch = 10;

  private:
    engine::System& System();
    // The body of the level-complete dialog: the package done and what comes next, or the
    // news that a package for sale is now paid for (judged on the balance after the reward).
    void ChooseCongradulationBody(CongradulationDialogParam& param, std::int32_t reward,
                                  bool packageDone);
    PurchaseDialogController& CreatePurchaseDialog(std::string name, std::string desc,
                                                   std::string image, std::int32_t price,
                                                   ConfirmDialogParam::Action yes,
                                                   std::string yesText, std::string noText);

    YesNoConfirmDialogController::Factory& confirmDialogFactory;
    CongradulationDialogController::Factory& congradulationDialogFactory;
    engine::Lazy<PurchaseDialogController::Factory> purchaseDialogFactory;
    engine::Lazy<OptionDialogController::Factory> optionDialogFactory;
    const GameSetting& _setting;
    engine::Lazy<PriceSetting> _priceSetting;
    engine::Lazy<PriceManager> _priceManager;
    engine::Lazy<GameFlow> gameController;
    engine::Lazy<PurchaseManager> _purchaseManager;
    engine::Lazy<PackagesTextureSettings> textureSettings;
    engine::Lazy<BuyItemTextureSettings> buyItemTextureSettings;
    engine::Lazy<LevelPackageManager> _levelPackageManager;
    engine::Lazy<MoneyService> _moneyService;
    engine::Container& container_;
};

}  // namespace game
