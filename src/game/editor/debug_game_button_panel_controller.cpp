/*
 * Runs the developer's panel: its buttons check, save, update and copy the board, and each action
 * reports its outcome in the status text. RefreshCode ties the parts together: it collects the
 * board, shows its share code and, when that code has changed, asks the solver for a new verdict
 * under the code as key. Update calls it on a countdown and soon after a release or a secondary
 * press, then shows what the solver has so far. Inject must come before all of this, since the
 * level manager, checker and game flow are used unchecked.
 */
#include "game/editor/debug_game_button_panel_controller.hpp"

#include <exception>

#include "engine/di/container.hpp"
#include "engine/input/input.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/text.hpp"
#include "game/editor/solver_verdict.hpp"
#include "game/level/game_flow.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/share_code.hpp"
#include "game/localization/localisation_keys.hpp"
#include "game/menu/dialog/confirm_dialog_param.hpp"
#include "game/menu/dialog/yes_no_confirm_dialog_controller.hpp"
#include "game/route/checker_service.hpp"
#include "game/settings/game_setting.hpp"

namespace game {

// Constructor and destructor are defined here because the header only declares SolverVerdict, and
// the unique_ptr needs the complete type to make and delete it.
DebugGameButtonPanelController::DebugGameButtonPanelController()
    : solver_(std::make_unique<SolverVerdict>()) {}

// Cancels a search still running and waits for it to stop.
DebugGameButtonPanelController::~DebugGameButtonPanelController() = default;

void DebugGameButtonPanelController::Inject(engine::Container& container) {
    _container = &container;
    setting = &container.Resolve<GameSetting>();
    // The three services sit in optionals because each Lazy is built from the container, which
    // first arrives here.
    _levelManager.emplace(container);
    _checkerService.emplace(container);
    _gameController.emplace(container);
    _system = container.TryResolve<engine::System>();
}

void DebugGameButtonPanelController::Start() {
    if (setting == nullptr || !setting->isDebug) {
        gameObject().SetActive(false);
        return;
    }
    // Should Start run again, the listeners must not be added twice, or one click would run its
    // action twice.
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
    // Objects settle and go in the frames after a release or a secondary click.
    constexpr int kSettleFrames = 3;
    const engine::InputSnapshot& input = runtime().input();
    if (input.primaryUp || input.secondaryDown) {
        framesToLook_ = kSettleFrames;
    }
    // The release's own frame counts: the counter is set to 3, drops to 2 at once, then to 1, and
    // reaches 0 two frames later, when the look is taken. Another release meanwhile starts it
    // again at 3. The test for > 0 keeps it resting at 0 instead of going negative.
    const bool look = framesToLook_ > 0 && --framesToLook_ == 0;
    // The counter starts at 0, so the first Update refreshes straight away; after that it takes 20
    // frames, and an early look starts those 20 over.
    if (--framesToRefresh_ <= 0 || look) {
        framesToRefresh_ = kRefreshFrames;
        RefreshCode();
    }
    ShowVerdict();
}

bool DebugGameButtonPanelController::Animating() const {
    return framesToLook_ > 0 || solver_->Searching();
}

bool DebugGameButtonPanelController::SolverSearching() const {
    return solver_->Searching();
}

void DebugGameButtonPanelController::ShowVerdict() {
    engine::Text* label = verdict.get();
    // With neither a report nor a search running, the label keeps its last text.
    const rules::SolveReport* report = solver_->Poll();
    if (label == nullptr) {
        return;
    }
    if (report != nullptr) {
        label->text = SolverVerdict::Describe(*report);
    } else if (solver_->Searching()) {
        label->text = "Solver: searching...";
    }
}

void DebugGameButtonPanelController::LoadLevel(const LevelPath& levelPath) {
    if (setting == nullptr || !setting->isDebug) {
        return;
    }
    ShowUpdateFor(levelPath);
    if (engine::Dropdown* choice = package.get()) {
        choice->SetValueWithoutNotify(static_cast<int>(levelPath.Package()));
        choice->RefreshShownValue();
    }
    ShowStatus(levelPath.Number() == LevelPath::kNewLevelNumber ? "New level"
                                                                : "Editing " + levelPath.GetPath());
    RefreshCode();
}

void DebugGameButtonPanelController::ShowUpdateFor(const std::optional<LevelPath>& level) {
    // No level at all counts like a new one: the button hides, as there is nothing to update.
    const bool existing = level && level->Number() != LevelPath::kNewLevelNumber;
    if (engine::Button* b = updateBtn.get()) {
        b->gameObject().SetActive(existing);
    }
}

LevelPackage DebugGameButtonPanelController::ChosenPackage() const {
    const engine::Dropdown* choice = package.get();
    // Without a drop-down the value is 0; a value that is no package code falls back to TUTORIAL,
    // so the cast yields only defined packages.
    const int v = choice != nullptr ? choice->value() : 0;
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
        ShowStatus(std::string("Route not joined: ") + e.what());
        return;
    }
    // The outcome is read from the game flow's state, since a joined route sets the train going.
    const bool joined = (*_gameController)->State() == GameStates::GoTrain;
    ShowStatus(joined ? "Route joined" : "Route not joined");
}

// Shared by saving and updating: the action does the writing and returns the path written, which
// follows the given words in the status, as in "Saved as" and the path. An exception becomes a log
// entry and a status text, so it does not escape into the button's listener.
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
    // Brings shownCode_ up to the board as it stands before the verdict is looked at; a board
    // changed since the last refresh gets a new search here.
    RefreshCode();
    const rules::SolveReport* report = solver_->Poll();
    auto* dialogs = _container != nullptr
                        ? _container->TryResolve<YesNoConfirmDialogController::Factory>()
                        : nullptr;
    // The key must match the current code, or a verdict on an earlier board could raise the
    // question for this one. With no report yet, or no dialog factory bound, the level is saved
    // without asking. The package is captured by value, so the answer applies to the one chosen at
    // the click even if the drop-down changes meanwhile.
    if (report != nullptr && solver_->Key() == shownCode_ && SolverVerdict::Unsolvable(*report) &&
        dialogs != nullptr) {
        // The designer may mean it (a level still being made): ask, do not refuse.
        dialogs->Create(ConfirmDialogParam(
            std::string(LocalisationKeys::DEBUG_UNSOLVABLE_HEADER),
            std::string(LocalisationKeys::DEBUG_UNSOLVABLE_BODY),
            [this, chosen] { SaveNow(chosen); }, [this] { ShowStatus("Not saved"); },
            std::string(LocalisationKeys::DEBUG_UNSOLVABLE_YES),
            std::string(LocalisationKeys::DEBUG_UNSOLVABLE_NO)));
        ShowStatus("The solver finds no solution: save anyway?");
        return;
    }
    SaveNow(chosen);
}

void DebugGameButtonPanelController::SaveNow(LevelPackage chosen) {
    Write("Saved as", [&] { return (*_levelManager)->SaveLevel(chosen); });
}

void DebugGameButtonPanelController::UpdateLevel() {
    Write("Updated", [&] { return (*_levelManager)->UpdateLevel(); });
}

std::string DebugGameButtonPanelController::BoardCode() {
    // Collects the board anew instead of returning shownCode_, which may be some frames old.
    return ShareCode::Encode((*_levelManager)->Collect());
}

void DebugGameButtonPanelController::CopyCode() {
    RefreshCode();
    const std::string text = BoardCode();
    if (_system != nullptr) {
        _system->SetClipboardText(text);
    }
    engine::Log::Info("Level code: " + text);
    ShowStatus("Code copied");
}

void DebugGameButtonPanelController::RefreshCode() {
    // The code and the search both use this one collected level, so the key handed to the solver
    // belongs to the board it searches.
    const TubeLevel level = (*_levelManager)->Collect();
    const std::string now = ShareCode::Encode(level);
    if (engine::Text* label = code.get()) {
        label->text = now;
    }
    // An equal code means an unchanged board, so the regular refreshes do not restart a search
    // that is running or already done. The code is remembered even when there is no label to show
    // it.
    if (now != shownCode_) {
        shownCode_ = now;
        solver_->Request(level, now);
    }
}

void DebugGameButtonPanelController::ShowStatus(const std::string& text) {
    if (engine::Text* label = status.get()) {
        label->text = text;
    }
}

}  // namespace game
