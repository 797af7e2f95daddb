#include "game/main/game_controller.hpp"

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/errors.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/log/log.hpp"
#include "game/analytics/analytics_service.hpp"
#include "game/audio/mic_audio_player.hpp"
#include "game/level/daily_level_service.hpp"
#include "game/level/level_load_manager.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/signal/level_complete_signal.hpp"
#include "game/menu/dialog/dialog_manager.hpp"
#include "game/money/money_service.hpp"
#include "game/settings/game_setting.hpp"
#include "game/train/train_manager.hpp"
#include "game/tube/tube_manager.hpp"

namespace game {
namespace {

std::string Describe(const LevelPath& level) {
    return LevelPackageExtension::ToString(level.Package()) + " " + std::to_string(level.Number());
}

}  // namespace

GameController::GameController(engine::Container& container)
    : _levelManager(container),
      _levelLoadManager(container),
      _startMenuFactory(container),
      _gameFactory(container),
      _audioPlayer(container),
      _dialogManager(container),
      trainManager(container),
      _tubeManager(container),
      _moneyService(container),
      _signalBus(container),
      _analytics(container),
      _setting(container),
      _daily(container) {}

void GameController::Initialize() {
    StartMenu& menu = _startMenuFactory->Create();
    startMenu = &menu;
    menu.Open();
}

void GameController::StartGame(const LevelPath& levelPath) {
    // The level is read and checked before anything changes: a broken one is never half built.
    std::string fault;
    const std::optional<TubeLevel> level = _levelManager->TryLoad(levelPath, fault);
    if (!level) {
        RefuseLevel(levelPath, fault);
        return;
    }
    // One game menu serves level after level; another is created only when there is none yet or
    // the last one was closed for good.
    GameMenu* menu = gameMenu.get();
    if (menu == nullptr || menu->closedForGood()) {
        menu = &_gameFactory->Create();
        gameMenu = menu;
    }
    menu->Open();
    // Set only after the check has passed, so a refused level leaves currentLevel and _state as
    // they were.
    currentLevel = levelPath;
    _levelManager->LoadLevel(*level);
    menu->LoadLevel(*currentLevel);
    _state = GameStates::LevelStart;
    _analytics->LevelStart(currentLevel->GetAnalyticNumber());
}

// Changes no state itself. Both buttons get the same answer, which does nothing when the game is
// still waiting in the menu.
void GameController::RefuseLevel(const LevelPath& levelPath, const std::string& fault) {
    engine::Log::Error("Level " + levelPath.GetPath() + " is not started: " + fault);
    // From "next" or a restart the board still shows the last level: the message is shown
    // over it, and either answer leads back to the menu.
    std::function<void()> answer = [] {};
    if (_state != GameStates::WaitingToStart) {
        answer = [this] { GoToMenu(); };
    }
    _dialogManager->CreateYesNoDialog(std::nullopt, std::string(kLevelBrokenBody),
                                      std::string(kLevelBrokenYes), std::string(kLevelBrokenNo),
                                      answer, answer);
}

void GameController::RestartGame() {
    // The argument refers to the value inside currentLevel, so StartGame assigns it to itself.
    // Resetting currentLevel earlier in StartGame would leave levelPath dangling.
    StartGame(RequireCurrentLevel());
}

void GameController::LoadNext() {
    const LevelPath current = RequireCurrentLevel();
    // A shared level, or the level of the day, belongs to no package the player has: what
    // follows it is the menu, not the first level of a package the player may never have
    // bought.
    if (current.OfNoPackage()) {
        engine::Log::Info("The shared level is done; back to the menu");
        GoToMenu();
        return;
    }
    const std::optional<LevelBtnParam> next =
        _levelLoadManager->FindFirstNotLocked(current.Package());
    if (!next) {
        throw engine::InvalidOperation("No level in " +
                                       LevelPackageExtension::ToString(current.Package()));
    }
    engine::Log::Info("Стартуем следующий " + LevelPackageExtension::ToString(current.Package()) +
                      " " + std::to_string(next->FileName()));
    StartGame(LevelPath(next->FileName(), current.Package()));
}

void GameController::GoToMenu() {
    if (GameMenu* menu = gameMenu.get()) {
        menu->OnBackPressed();
    }
    // The menu handles the back press while the level is still loaded; the board is cleared after
    // that, and the state changes last.
    _levelManager->ClearLevel();
    _state = GameStates::WaitingToStart;
}

const LevelPath& GameController::RequireCurrentLevel() const {
    if (!currentLevel) {
        throw engine::InvalidOperation("No level has been started");
    }
    return *currentLevel;
}

void GameController::SetState(GameStates value) {
    _state = value;
    if (value == GameStates::GoTrain) {
        _audioPlayer->DoTrainLeave();
        trainManager->Run();
    }
    if (_state == GameStates::LevelComplete) {
        CompleteLevel();
    }
}

void GameController::CompleteLevel() {
    const LevelPath level = RequireCurrentLevel();
    engine::Log::Info("LevelComplete " + Describe(level));
    const std::int32_t wagons = trainManager->WagonCount();
    // Only the pieces the player laid count; fixed and decorative ones are the level's.
    std::int32_t length = 0;
    for (const TubeController* tube : _tubeManager->Objects()) {
        if (tube->Projection() == TubeProjectionType::SIMPLE) {
            length += TubeTypeExtension::GetLenght(tube->GetTubeType());
        }
    }
    const std::int32_t trainSize = wagons + 1;
    // A level that is no file of a package (one opened from a share code, or the editor's
    // unsaved board) pays nothing and records no progress: it could be played over and over.
    // Nor does the editor's check of a board: the developer is no player.
    const bool counted = level.Number() != LevelPath::kNewLevelNumber && !_setting->isDebug;
    // The level of the day pays as any level, the first time it is completed that day.
    if (level.IsDaily()) {
        const bool first = counted && _daily->CompleteToday();
        const std::int32_t pay = first ? trainSize * length : 0;
        _dialogManager->CongradulationDialog(trainSize, length, pay, false);
        _audioPlayer->DoTrainArrive();
        _audioPlayer->DoComplete();
        if (first) {
            _moneyService->Plus(pay);
        }
        return;
    }
    const std::int32_t reward = counted ? trainSize * length : 0;
    // Asked before the level is recorded: its last level done completes a package once.
    const bool packageDone = counted && _levelLoadManager->WouldCompletePackage(level);
    _dialogManager->CongradulationDialog(trainSize, length, reward, packageDone);
    _audioPlayer->DoTrainArrive();
    _audioPlayer->DoComplete();
    if (!counted) {
        return;
    }
    _moneyService->Plus(reward);
    _levelLoadManager->Complete(level);
    _signalBus->Fire(LevelCompleteSignal(level));
    _analytics->LevelComplete(level.GetAnalyticNumber());
    _analytics->CustomEvent(LevelPackageExtension::ToString(level.Package()),
                            {{"level_index", level.Number()}});
}

}  // namespace game
