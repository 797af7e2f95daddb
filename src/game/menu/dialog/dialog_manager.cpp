/*
 * Turns game events and purchase requests into dialog parameters, made of text keys, values for
 * their places and actions for the answers, and hands them to a factory that makes the dialog.
 * Prices and the balance are read when a dialog is built, and a purchase action carries the price
 * it was built with. Actions that call back through the manager need it alive when the player
 * answers. Services held lazily are looked up in the container, which must therefore stay alive as
 * well.
 */
#include "game/menu/dialog/dialog_manager.hpp"

#include <string>
#include <utility>

#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/level/game_flow.hpp"
#include "game/level/level_load_manager.hpp"
#include "game/level/level_package_manager.hpp"
#include "game/level/next_package.hpp"
#include "game/localization/localisation_keys.hpp"
#include "game/localization/localisation_system.hpp"
#include "game/money/level_block_extension.hpp"
#include "game/money/money_service.hpp"
#include "game/money/price_manager.hpp"
#include "game/money/purchase_manager.hpp"
#include "game/rules/level/level_package.hpp"
#include "game/settings/application_setting.hpp"
#include "game/settings/buy_item_texture_settings.hpp"
#include "game/settings/game_setting.hpp"
#include "game/settings/packages_texture_settings.hpp"
#include "game/settings/price_setting.hpp"

namespace game {

namespace {

// A package's name as its button shows it, in the player's language.
std::string PackageName(engine::Container& container, LevelPackage package) {
    const std::string key = std::string(LocalisationKeys::PACKAGE_PREFIX) +
                            LevelPackageExtension::ToString(package) +
                            std::string(LocalisationKeys::PACKAGE_NAME_SUFFIX);
    // The key itself is the fallback, both when no LocalisationSystem is bound and when the table
    // has no entry, so a gap shows up as a key on screen and not as a blank.
    LocalisationSystem* texts = container.TryResolve<LocalisationSystem>();
    return texts != nullptr ? texts->GetLocalisedValue(key).value_or(key) : key;
}

}  // namespace

DialogManager::DialogManager(engine::Container& container)
    : confirmDialogFactory(container.Resolve<YesNoConfirmDialogController::Factory>()),
      congradulationDialogFactory(container.Resolve<CongradulationDialogController::Factory>()),
      purchaseDialogFactory(container),
      optionDialogFactory(container),
      _setting(container.Resolve<GameSetting>()),
      _priceSetting(container),
      _priceManager(container),
      gameController(container),
      _purchaseManager(container),
      textureSettings(container),
      buyItemTextureSettings(container),
      _levelPackageManager(container),
      _moneyService(container),
      container_(container) {}

YesNoConfirmDialogController& DialogManager::CreateYesNoDialog(ConfirmDialogParam::Key caption,
                                                               ConfirmDialogParam::Key body,
                                                               ConfirmDialogParam::Key yesTextKey,
                                                               ConfirmDialogParam::Key noTextKey,
                                                               ConfirmDialogParam::Action yes,
                                                               ConfirmDialogParam::Action no) {
    // An omitted decline action becomes one that does nothing, so the param always carries a
    // callable one.
    if (!no) {
        no = [] {};
    }
    return confirmDialogFactory.Create(
        ConfirmDialogParam(std::move(caption), std::move(body), std::move(yes), std::move(no),
                           std::move(yesTextKey), std::move(noTextKey)));
}

YesNoConfirmDialogController& DialogManager::NoMoneyDialog(std::int32_t price) {
    ConfirmDialogParam param(
        std::nullopt, std::string("$dlg.no.money.body.text"), [] {}, [] {},
        std::string("$dlg.no.money.btn.yes"), std::string("$dlg.no.money.btn.no"));
    param.SetBodyValues(
        {{"balance", std::to_string(_moneyService->Balance())}, {"price", std::to_string(price)}});
    // Both answers would only close it: one button says so.
    param.SetOneAnswer();
    return confirmDialogFactory.Create(param);
}

// Changes the param in place, so it has to run before the dialog is created from it. The balance
// is widened to 64 bits before the reward is added, since 2147483600 + 100 would overflow a 32-bit
// integer. A finished package takes precedence over the news that another one can be bought.
void DialogManager::ChooseCongradulationBody(CongradulationDialogParam& param, std::int32_t reward,
                                             bool packageDone) {
    // The reward is paid as the dialog opens: what it buys is judged on the balance after.
    const std::int64_t balance = static_cast<std::int64_t>(_moneyService->Balance()) + reward;
    const auto& current = gameController->CurrentLevel();
    if (packageDone && current) {
        const NextPackage next =
            NextPackage::After(current->Package(), balance, *_levelPackageManager,
                               container_.Resolve<LevelLoadManager>(), *_priceSetting);
        param.SetCaption(std::string(kPackageDoneCaption));
        param.SetBody(std::string(next.BodyKey()));
        // When no package follows, "next" is filled with an empty string. BodyKey picks the text,
        // and the same three values are supplied whichever text that is.
        param.SetBodyValues(
            {{"done", PackageName(container_, current->Package())},
             {"next", next.package ? PackageName(container_, *next.package) : std::string()},
             {"price", std::to_string(next.price)}});
        return;
    }
    // If this is false too, the body stays the empty key from CongradulationDialog, and
    // CongradulationDialogController, given a bodyBand, hides the message and shortens the window.
    if (_levelPackageManager->HasAvailableNewPackage(balance)) {
        param.SetBody(std::string("$dlg.congradulation.body.available.new.package"));
    }
}

// The cases are tried in order and the first match ends the call. The rating prompt comes before
// the body is chosen, so packageDone and the three numbers have no effect there.
void DialogManager::CongradulationDialog(int32_t wagonCount, int32_t railwayLength, int32_t reward,
                                         bool packageDone) {
    if (_setting.isDebug) {
        // The board stays as it is, for the level editor.
        auto keepBoard = [this] { gameController->SetState(GameStates::LevelStart); };
        // Both buttons get the same action: either answer sets the state to LevelStart, and
        // neither calls LoadNext or GoToMenu.
        congradulationDialogFactory.Create(
            CongradulationDialogParam(std::string("$dlg.congradulation.header"), railwayLength,
                                      wagonCount, reward, keepBoard, keepBoard));
        return;
    }
    const auto& current = gameController->CurrentLevel();
    if (current && *current == LevelPath(3, LevelPackage::SIMPLE)) {
        CreateYesNoDialog(
            "$dlg.rate.header", "$dlg.rate.desc", "$dlg.rate.yes", "$dlg.rate.tomenu",
            [this] {
                OpenStorePage();
                gameController->LoadNext();
            },
            [this] { gameController->GoToMenu(); });
        return;
    }
    CongradulationDialogParam param(
        std::string("$dlg.congradulation.body.level.complete"), railwayLength, wagonCount, reward,
        std::string(), [this] { gameController->LoadNext(); },
        [this] { gameController->GoToMenu(); }, std::string("$dlg.congradulation.btn.next"),
        std::string("$dlg.congradulation.btn.menu"));
    ChooseCongradulationBody(param, reward, packageDone);
    congradulationDialogFactory.Create(param);
}

PurchaseDialogController& DialogManager::CreatePurchaseDialog(std::string name, std::string desc,
                                                              std::string image, std::int32_t price,
                                                              ConfirmDialogParam::Action yes,
                                                              std::string yesText,
                                                              std::string noText) {
    PurchaseDialogParam param(
        std::move(name), std::move(desc), std::move(image), price, std::move(yes), [] {},
        std::move(yesText), std::move(noText));
    // What the player has beside what it costs, so a purchase is never a guess.
    param.SetBalance(_moneyService->Balance());
    return purchaseDialogFactory->Create(param);
}

PurchaseDialogController& DialogManager::BuyDialog(LevelPackage package) {
    // The price shown is the price charged, whatever happens before the answer.
    const std::int32_t price = LevelBlockExtension::Price(package, *_priceSetting);
    // The name becomes part of the text keys: for a package written as "abc" they are
    // "$dlg.buy.package.abc.name" and "$dlg.buy.package.abc.desc", so a new package needs both in
    // the table.
    const std::string packageName = LevelPackageExtension::ToString(package);
    const std::string& picture = LevelBlockExtension::GetTexture(package, *textureSettings);
    return CreatePurchaseDialog(
        "$dlg.buy.package." + packageName + ".name", "$dlg.buy.package." + packageName + ".desc",
        picture, price,
        [this, package, price] { _purchaseManager->BuyLevelBlockForVirtual(package, price); },
        "$dlg.buy.yes", "$dlg.buy.no");
}

PurchaseDialogController& DialogManager::BuyDialog(TrainType type) {
    // Read once and used both for the display and in the purchase action, so a price that changes
    // while the question is open does not alter this offer.
    const std::int32_t price = _priceManager->GetWagonPrice();
    const std::string typeName = TrainTypeExtension::ToString(type);
    return CreatePurchaseDialog(
        "$dlg.buy." + typeName + ".name", "$dlg.buy." + typeName + ".desc",
        buyItemTextureSettings->Wagon, price,
        [this, type, price] { _purchaseManager->BuyWagon(type, price); }, "$dlg.buy.yes",
        "$dlg.buy.no");
}

PurchaseDialogController& DialogManager::BuyHintDialog() {
    // The batch size goes into the price as well as into BuyHint, so the amount asked and the
    // number of hints come from one constant.
    const std::int32_t price = _priceManager->GetHintPrice(kHintBatch);
    return CreatePurchaseDialog(
        "$dlg.buy.hint.name", "$dlg.buy.hint.desc", buyItemTextureSettings->Hint, price,
        [this, price] { _purchaseManager->BuyHint(kHintBatch, price); }, "$dlg.buy.hint.yes",
        "$dlg.buy.hint.no");
}

YesNoConfirmDialogController& DialogManager::NoHintsLeftDialog() {
    // No label key is given for the decline button because SetOneAnswer hides it. Its action is
    // still supplied, since ConfirmDialogController::Decline runs it even with the button hidden.
    ConfirmDialogParam param(
        std::nullopt, std::string("$dlg.hint.none.body"), [] {}, [] {},
        std::string("$dlg.hint.none.btn"), std::nullopt);
    param.SetOneAnswer();
    return confirmDialogFactory.Create(param);
}

YesNoConfirmDialogController& DialogManager::SavingDialog(bool works) {
    ConfirmDialogParam param(
        std::nullopt, std::string(works ? "$dlg.saving.again.body" : "$dlg.saving.stopped.body"),
        [] {}, [] {}, std::string("$dlg.saving.btn"), std::nullopt);
    param.SetOneAnswer();
    return confirmDialogFactory.Create(param);
}

OptionDialogController& DialogManager::OpenOptionDialog() {
    return optionDialogFactory->Create(OptionDialogParam{});
}

YesNoConfirmDialogController& DialogManager::QuitDialog() {
    // The three-argument constructor takes the body first, so the quit question appears as the
    // body, with no caption key, and the buttons keep the template's own labels.
    return confirmDialogFactory.Create(ConfirmDialogParam(
        std::string("$dlg.quit.header"), [this] { System().Quit(); }, [] {}));
}

// An engine::System bound in the container takes precedence over the one in the runtime's
// platform. The lookup is repeated on each call and nothing is cached.
engine::System& DialogManager::System() {
    engine::System* system = container_.TryResolve<engine::System>();
    if (system == nullptr) {
        system = &container_.Resolve<engine::Runtime>().platform().system;
    }
    return *system;
}

void DialogManager::OpenStorePage() {
    const ApplicationSetting* application = container_.TryResolve<ApplicationSetting>();
    // Declared at function scope because app may refer to it until the address is finished.
    const ApplicationSetting fallback;
    const ApplicationSetting& app = application != nullptr ? *application : fallback;
    std::string address = app.storeAddress;
    // The identifier is appended only when the address has no "id=" yet. With the identifier abc,
    // "page" becomes "page?id=abc" and "page?lang=en" becomes "page?lang=en&id=abc", while
    // "page?id=abc" is opened as it stands.
    if (address.find("id=") == std::string::npos) {
        address +=
            (address.find('?') == std::string::npos ? "?id=" : "&id=") + app.applicationIdentifier;
    }
    System().OpenUrl(address);
}

}  // namespace game
