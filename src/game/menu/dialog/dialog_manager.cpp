#include "game/menu/dialog/dialog_manager.hpp"

#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/installers/application_setting.hpp"
#include "game/installers/game_setting.hpp"
#include "game/level/level_package.hpp"
#include "game/main/game_controller.hpp"

namespace game {

DialogManager::DialogManager(engine::Container& container)
    : confirmDialogFactory(container.Resolve<YesNoConfirmDialogController::Factory>()),
      congradulationDialogFactory(container.Resolve<CongradulationDialogController::Factory>()),
      _setting(container.Resolve<GameSetting>()),
      gameController(container),
      container_(container) {}

YesNoConfirmDialogController& DialogManager::CreateYesNoDialog(ConfirmDialogParam::Key caption,
                                                               ConfirmDialogParam::Key body,
                                                               ConfirmDialogParam::Key yesTextKey,
                                                               ConfirmDialogParam::Key noTextKey,
                                                               ConfirmDialogParam::Action yes,
                                                               ConfirmDialogParam::Action no) {
    if (!no) {
        no = [] {};
    }
    return confirmDialogFactory.Create(
        ConfirmDialogParam(std::move(caption), std::move(body), std::move(yes), std::move(no),
                           std::move(yesTextKey), std::move(noTextKey)));
}

YesNoConfirmDialogController& DialogManager::NoMoneyDialog() {
    return CreateYesNoDialog(std::nullopt, "$dlg.no.money.body.text", "$dlg.no.money.btn.yes",
                             "$dlg.no.money.btn.no", [] {});
}

void DialogManager::CongradulationDialog(int32_t wagonCount, int32_t railwayLength,
                                         int32_t reward) {
    if (_setting.isDebug) {
        // The board stays as it is, for the level editor.
        auto keepBoard = [this] { gameController->SetState(GameStates::LevelStart); };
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
    // A package newly affordable is announced once packages can be bought; until then the
    // body stays empty.
    congradulationDialogFactory.Create(CongradulationDialogParam(
        std::string("$dlg.congradulation.body.level.complete"), railwayLength, wagonCount, reward,
        std::string(), [this] { gameController->LoadNext(); },
        [this] { gameController->GoToMenu(); }, std::string("$dlg.congradulation.btn.next"),
        std::string("$dlg.congradulation.btn.menu")));
}

void DialogManager::OpenStorePage() {
    const ApplicationSetting* application = container_.TryResolve<ApplicationSetting>();
    const ApplicationSetting fallback;
    const ApplicationSetting& app = application != nullptr ? *application : fallback;
    std::string address = app.storeAddress;
    if (address.find("id=") == std::string::npos) {
        address +=
            (address.find('?') == std::string::npos ? "?id=" : "&id=") + app.applicationIdentifier;
    }
    engine::Platform* platform = container_.TryResolve<engine::Platform>();
    if (platform == nullptr) {
        platform = &container_.Resolve<engine::Runtime>().platform();
    }
    platform->OpenUrl(address);
}

}  // namespace game
