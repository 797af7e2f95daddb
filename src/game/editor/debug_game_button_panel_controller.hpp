#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/di/lazy.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/level/level_path.hpp"
#include "game/rules/level/level_package.hpp"

namespace engine {
class Button;
class Dropdown;
class System;
class Text;
}  // namespace engine

namespace game {

class CheckerService;
class GameFlow;
class LevelManager;
class SolverVerdict;
class YesNoConfirmDialogController;
struct GameSetting;

// The editor's panel on the play screen, shown only in developer mode: check the route,
// save the board as a new level of the package chosen in the drop-down, update the level
// being edited (an existing one only), and the board's share code with a copy button.
class DebugGameButtonPanelController : public engine::Component, public engine::IInjectable {
  public:
    engine::Ref<engine::Button> checkBtn;
    engine::Ref<engine::Button> updateBtn;
    // Option i is the package with code i.
    engine::Ref<engine::Dropdown> package;
    engine::Ref<engine::Button> saveBtn;
    engine::Ref<engine::Button> copyBtn;
    // What the last action did (saved, refused, checked).
    engine::Ref<engine::Text> status;
    // The board's share code.
    engine::Ref<engine::Text> code;
    // The solver's verdict on the board.
    engine::Ref<engine::Text> verdict;

    DebugGameButtonPanelController();
    ~DebugGameButtonPanelController() override;

    void Inject(engine::Container& container) override;
    // Hides the panel outside developer mode; otherwise wires the buttons and decides the
    // update button from the level being edited, known by now.
    void Start() override;
    // Keeps the shown code and the solver's verdict in step with the board: the code a few
    // times a second, the verdict as soon as the search off the frame loop has it.
    void Update() override;
    // A window idles when nothing moves: it keeps drawing while the panel has a look at the
    // board still to take or a verdict still to come.
    bool Animating() const override;

    // Every level start (also a restart or the next level): the update button, the package
    // chosen and the code follow the level now on the board.
    void LoadLevel(const LevelPath& levelPath);

    void Check();
    // Saves at once, or first asks when the solver finds the board unsolvable.
    void Save();
    void UpdateLevel();
    void CopyCode();

    // Whether the solver is still searching the board as last seen.
    bool SolverSearching() const;

    // The share code of the board as it stands.
    std::string BoardCode();
    LevelPackage ChosenPackage() const;

  private:
    void ShowStatus(const std::string& text);
    void SaveNow(LevelPackage chosen);
    void ShowVerdict();
    void RefreshCode();
    void ShowUpdateFor(const std::optional<LevelPath>& level);
    template <class Action>
    void Write(const char* what, Action action);

    const GameSetting* setting = nullptr;
    std::optional<engine::Lazy<LevelManager>> _levelManager;
    std::optional<engine::Lazy<CheckerService>> _checkerService;
    std::optional<engine::Lazy<GameFlow>> _gameController;
    engine::System* _system = nullptr;
    engine::Container* _container = nullptr;
    std::unique_ptr<SolverVerdict> solver_;
    std::string shownCode_;
    bool wired_ = false;
    int framesToRefresh_ = 0;
    int framesToLook_ = 0;  // a release or removal just now: look at the board soon
};

}  // namespace game
