#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/di/lazy.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/scene/ref.hpp"
#include "game/flow/game_states.hpp"
#include "game/level/game_flow.hpp"
#include "game/level/level_path.hpp"
#include "game/menu/menus/game_menu.hpp"
#include "game/menu/menus/start_menu.hpp"

namespace engine {
class Container;
class SignalBus;
}  // namespace engine

namespace game {

class AnalyticsService;
class DailyLevelService;
class DialogManager;
class LevelLoadManager;
class LevelManager;
class MicAudioPlayer;
class MoneyService;
class TrainManager;
class TubeManager;
struct GameSetting;

// The spine of the game: opens the start menu, starts, restarts and leaves levels, and keeps
// the state whose writing sends the train and closes a completed level.
class GameController : public engine::IInitializable, public engine::IDisposable, public GameFlow {
  public:
    explicit GameController(engine::Container& container);

    // Creates and opens the start menu.
    void Initialize() override;
    void Dispose() override {}

    void StartGame(const LevelPath& levelPath) override;
    void RestartGame() override;
    void LoadNext() override;
    void GoToMenu() override;

    const std::optional<LevelPath>& CurrentLevel() const override { return currentLevel; }
    const LevelPath& RequireCurrentLevel() const override;

    GameStates State() const override { return _state; }
    // Stores the value; GoTrain runs the trains, LevelComplete closes the level.
    void SetState(GameStates value) override;

    StartMenu* GetStartMenu() const { return startMenu.get(); }
    GameMenu* GetGameMenu() const { return gameMenu.get(); }

    // The message shown for a level that cannot be started.
    static constexpr std::string_view kLevelBrokenBody = "$dlg.level.broken.body.text";
    static constexpr std::string_view kLevelBrokenYes = "$dlg.level.broken.btn.yes";
    static constexpr std::string_view kLevelBrokenNo = "$dlg.level.broken.btn.no";

  private:
    void CompleteLevel();
    void RefuseLevel(const LevelPath& levelPath, const std::string& fault);

    engine::Lazy<LevelManager> _levelManager;
    engine::Lazy<LevelLoadManager> _levelLoadManager;
    engine::Lazy<Menu<StartMenu>::Factory> _startMenuFactory;
    engine::Lazy<Menu<GameMenu>::Factory> _gameFactory;
    engine::Lazy<MicAudioPlayer> _audioPlayer;
    engine::Lazy<DialogManager> _dialogManager;
    engine::Lazy<TrainManager> trainManager;
    engine::Lazy<TubeManager> _tubeManager;
    engine::Lazy<MoneyService> _moneyService;
    engine::Lazy<engine::SignalBus> _signalBus;
    engine::Lazy<AnalyticsService> _analytics;
    engine::Lazy<GameSetting> _setting;
    engine::Lazy<DailyLevelService> _daily;

    GameStates _state = GameStates::WaitingToStart;
    std::optional<LevelPath> currentLevel;
    engine::Ref<StartMenu> startMenu;
    engine::Ref<GameMenu> gameMenu;
};

}  // namespace game
