/*
 * Shows one level entry as a button, plays it on a click and follows completion signals. Init sets
 * the level and label, then passes the state to ShowState, the one place that changes the marks
 * and whether the button can be pressed. OnLevelComplete calls ShowState again, so the button can
 * change state without a new Init. Clicks and signals that come before Init are ignored, because
 * there is no level yet.
 */
#include "game/menu/items_ui/menu_button_controller.hpp"

#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/level/game_flow.hpp"
#include "game/level/signal/level_complete_signal.hpp"
#include "game/localization/localisation_system.hpp"
#include "game/menu/items_ui/level_name_controller.hpp"
#include "game/settings/game_setting.hpp"

namespace game {

void MenuButtonController::Inject(engine::Container& container) {
    controller.emplace(container);
    setting_ = container.TryResolve<GameSetting>();
    signalBus_ = container.TryResolve<engine::SignalBus>();
    texts_ = container.TryResolve<LocalisationSystem>();
}

void MenuButtonController::Awake() {
    if (engine::Button* b = button.get()) {
        b->AddListener([this] { OnClick(); });
    }
    if (signalBus_ != nullptr) {
        levelComplete_ = signalBus_->Listen<LevelCompleteSignal>(
            [this](const LevelCompleteSignal& signal) { OnLevelComplete(signal.Level()); });
    }
}

void MenuButtonController::OnDestroy() {
    // The signal handler captures this, so the subscription ends with the component.
    levelComplete_.Reset();
}

void MenuButtonController::Init(const LevelBtnParam& entry) {
    // Set for the new-level entry too, so that its click goes through the same StartGame call.
    level_ = LevelPath(entry.FileName(), entry.LevelPackage());
    std::string label;
    if (entry.FileName() == LevelPath::kNewLevelNumber) {
        label = LevelNameController::NewLevelName(texts_);
    } else {
        engine::Log::Info("init level button " + level_->GetPath() + " " +
                          LevelStateExtension::ToString(entry.State()));
        label = LevelNameController::LevelNumberName(texts_, entry.FileName());
    }
    if (engine::Text* t = text.get()) {
        t->text = label;
    }
    ShowState(entry.State());
}

void MenuButtonController::ShowState(LevelState state) {
    shown_ = state;
    const bool debug = setting_ != nullptr && setting_->isDebug;
    if (engine::Button* b = button.get()) {
        // In debug a locked level can be pressed, though its lock mark still shows.
        b->interactable = state != LevelState::LOCKED || debug;
    }
    if (engine::GameObject* lock = Lock.get()) {
        lock->SetActive(state == LevelState::LOCKED);
    }
    if (engine::GameObject* complete = Complete.get()) {
        complete->SetActive(state == LevelState::COMPLETE);
    }
}

void MenuButtonController::OnClick() {
    if (!level_ || !controller) {
        return;
    }
    engine::Log::Info(level_->GetPath());
    (*controller)->StartGame(*level_);
}

void MenuButtonController::OnLevelComplete(const LevelPath& completed) {
    if (!level_) {
        return;
    }
    if (completed == *level_) {
        ShowState(LevelState::COMPLETE);
    }
    // When BRIDGE/4 is completed, the button of BRIDGE/4 becomes COMPLETE above and that of
    // BRIDGE/5 becomes ACTIVE here. The new-level entry is ruled out because its number is a
    // marker, not a place in the sequence. Both numbers are widened so that adding 1 cannot
    // overflow.
    if (completed.Package() == level_->Package() &&
        level_->Number() != LevelPath::kNewLevelNumber &&
        static_cast<int64_t>(level_->Number()) == static_cast<int64_t>(completed.Number()) + 1) {
        ShowState(LevelState::ACTIVE);
    }
}

}  // namespace game
