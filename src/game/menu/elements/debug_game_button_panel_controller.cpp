/*
 * Drives the level editor's panel: checking the route, saving the board as a new level or over the
 * current one, and copying its share code. Start hides the panel unless the game setting is in
 * debug mode. The work itself is done by the level manager, the checker and the game controller;
 * this class calls them and turns their results or exceptions into a line of status text. The code
 * label is redrawn on a countdown and after each load or write, since the board can change without
 * telling the panel.
 */
#include "game/menu/elements/debug_game_button_panel_controller.hpp"

#include <exception>

#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/text.hpp"
#include "game/installers/game_setting.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/share_code.hpp"
#include "game/main/checker_service.hpp"
#include "game/main/game_controller.hpp"

namespace game {

void DebugGameButtonPanelController::Inject(engine::Container& container) {
    // The setting is required, while the platform is only tried for and may be null.
    setting = &container.Resolve<GameSetting>();
    _levelManager.emplace(container);
    _checkerService.emplace(container);
    _gameController.emplace(container);
    _platform = container.TryResolve<engine::Platform>();
}

void DebugGameButtonPanelController::Start() {
    if (setting == nullptr || !setting->isDebug) {
        gameObject().SetActive(false);
        return;
    }
    // A repeated Start must not add the listeners again, or one click on save would write two
    // levels.
    if (!wired_) {
        wired_ = true;
        if (engine::Button* b = checkBtn.get()) {
            b->AddListener([this] { Check(); });
        }
        if (engine::Button* b = saveBtn.get()) {
            b->AddListener([this] { Save(); });
        }
        if (engine::Button* b = updateBtn.get()) {
            b->AddListener([this] { UpdateLevel(); });
        }
        if (engine::Button* b = copyBtn.get()) {
            b->AddListener([this] { CopyCode(); });
        }
    }
    // The level being edited is known by now: the game controller set it before the
    // panel's first frame.
    ShowUpdateFor((*_gameController)->CurrentLevel());
    RefreshCode();
}

void DebugGameButtonPanelController::Update() {
    constexpr int kRefreshFrames = 20;
    // Encoding the whole board is spread out: once the counter is set to 20, the next refresh
    // comes on the twentieth Update after it.
    if (--framesToRefresh_ > 0) {
        return;
    }
    framesToRefresh_ = kRefreshFrames;
    RefreshCode();
}

void DebugGameButtonPanelController::LoadLevel(const LevelPath& levelPath) {
    // The null test also covers a call that arrives before Inject.
    if (setting == nullptr || !setting->isDebug) {
        return;
    }
    ShowUpdateFor(levelPath);
    if (engine::Dropdown* choice = package.get()) {
        // The option index is the package's enum value, the same mapping ChosenPackage reads back.
        // It is set without notifying, so showing a level does not look like a choice made by
        // hand.
        choice->SetValueWithoutNotify(static_cast<int>(levelPath.Package()));
        choice->RefreshShownValue();
    }
    ShowStatus(levelPath.Number() == LevelPath::kNewLevelNumber ? "New level"
                                                                : "Editing " + levelPath.GetPath());
    RefreshCode();
}

void DebugGameButtonPanelController::ShowUpdateFor(const std::optional<LevelPath>& level) {
    // No level and a new level are treated alike: neither has a stored level to overwrite, so the
    // update button is hidden.
    const bool existing = level && level->Number() != LevelPath::kNewLevelNumber;
    if (engine::Button* b = updateBtn.get()) {
        b->gameObject().SetActive(existing);
    }
}

LevelPackage DebugGameButtonPanelController::ChosenPackage() const {
    const engine::Dropdown* choice = package.get();
    const int v = choice != nullptr ? choice->value() : 0;
    // A missing dropdown reads as 0, and a value outside the enum falls back to TUTORIAL, so
    // saving has a defined package to write to.
    return LevelPackageExtension::IsDefined(v) ? static_cast<LevelPackage>(v)
                                               : LevelPackage::TUTORIAL;
}

void DebugGameButtonPanelController::Check() {
    // In developer mode pieces never start the check themselves: it runs on demand here,
    // and a joined route starts the train as in play.
    try {
        (*_checkerService)->Check();
    } catch (const std::exception& e) {
        // A board without its two stations has no route to check.
        engine::Log::Error(e.what());
        // Returns here so that the game state, which this failed check did not settle, is not
        // reported as its result.
        ShowStatus(std::string("Route not joined: ") + e.what());
        return;
    }
    // The outcome is read from the game's state after the check: a joined route has moved it on to
    // GoTrain.
    const bool joined = (*_gameController)->State() == GameStates::GoTrain;
    ShowStatus(joined ? "Route joined" : "Route not joined");
}

// Shared by Save and UpdateLevel. The action writes the level and returns its path, which is shown
// after the given words; an exception ends up in the log and the status line instead of leaving
// the button's listener.
template <class Action>
void DebugGameButtonPanelController::Write(const char* what, Action action) {
    try {
        const LevelPath written = action();
        ShowStatus(std::string(what) + " " + written.GetPath());
        RefreshCode();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        ShowStatus(std::string("Not saved: ") + e.what());
    }
}

void DebugGameButtonPanelController::Save() {
    const LevelPackage chosen = ChosenPackage();
    engine::Log::Info(LevelPackageExtension::ToString(chosen));
    // Capturing by reference is enough, as Write runs the action before it returns.
    Write("Saved as", [&] { return (*_levelManager)->SaveLevel(chosen); });
}

void DebugGameButtonPanelController::UpdateLevel() {
    Write("Updated", [&] { return (*_levelManager)->UpdateLevel(); });
}

std::string DebugGameButtonPanelController::BoardCode() {
    // Nothing is cached: each call collects the board and encodes it again.
    return ShareCode::Encode((*_levelManager)->Collect());
}

void DebugGameButtonPanelController::CopyCode() {
    // Brings the label up to date first, so the code on screen matches the one copied.
    RefreshCode();
    const std::string text = BoardCode();
    if (_platform != nullptr) {
        _platform->SetClipboardText(text);
    }
    engine::Log::Info("Level code: " + text);
    ShowStatus("Code copied");
}

void DebugGameButtonPanelController::RefreshCode() {
    if (engine::Text* label = code.get()) {
        label->text = BoardCode();
    }
}

void DebugGameButtonPanelController::ShowStatus(const std::string& text) {
    if (engine::Text* label = status.get()) {
        label->text = text;
    }
}

}  // namespace game
