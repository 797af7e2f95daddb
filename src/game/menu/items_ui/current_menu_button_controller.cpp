/*
 * Plays one level from a button and switches to another level when a completion signal arrives.
 * Init stores the level and normally writes its name; a click hands the stored level to the game
 * flow, so a click before the first Init does nothing. OnLevelComplete picks the level to offer
 * and goes back through Init, so label and level change together.
 */
#include "game/menu/items_ui/current_menu_button_controller.hpp"

#include <algorithm>

#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/level/game_flow.hpp"
#include "game/level/level_load_manager.hpp"
#include "game/level/signal/level_complete_signal.hpp"
#include "game/localization/localisation_system.hpp"
#include "game/menu/items_ui/level_name_controller.hpp"

namespace game {

void CurrentMenuButtonController::Inject(engine::Container& container) {
    controller.emplace(container);
    levelManager_ = container.TryResolve<LevelLoadManager>();
    signalBus_ = container.TryResolve<engine::SignalBus>();
    texts_ = container.TryResolve<LocalisationSystem>();
}

void CurrentMenuButtonController::Awake() {
    if (engine::Button* b = button.get()) {
        b->AddListener([this] { OnClick(); });
    }
    if (signalBus_ != nullptr) {
        levelComplete_ = signalBus_->Listen<LevelCompleteSignal>(
            [this](const LevelCompleteSignal& signal) { OnLevelComplete(signal.Level()); });
    }
}

void CurrentMenuButtonController::OnDestroy() {
    // The signal handler captures this, so it must not outlive the component.
    levelComplete_.Reset();
}

void CurrentMenuButtonController::Init(const LevelPath& levelPath) {
    level_ = levelPath;
    if (!hideLevelNumber) {
        if (engine::Text* label = text.get()) {
            label->text = LevelNameController::LevelName(texts_, levelPath);
        }
    }
}

void CurrentMenuButtonController::OnClick() {
    if (!level_ || !controller) {
        return;
    }
    engine::Log::Info(level_->GetPath());
    (*controller)->StartGame(*level_);
}

// A signal for any level moves the button on, even when that level is not the one it shows.
void CurrentMenuButtonController::OnLevelComplete(const LevelPath& completed) {
    const LevelPath next = completed.Next();
    if (levelManager_ == nullptr) {
        // Without the level manager the next level cannot be looked up, so it is taken unchecked.
        Init(next);
        return;
    }
    // Past the package's last level there is no file to play: offer what the catalogue
    // gives for the package instead.
    const auto& levels = levelManager_->Levels();
    const auto found = levels.find(completed.Package());
    // A package that is not in the catalogue counts as having no next level.
    const bool exists =
        found != levels.end() &&
        std::any_of(found->second.begin(), found->second.end(),
                    [&](const LevelBtnParam& e) { return e.FileName() == next.Number(); });
    if (exists) {
        Init(next);
        return;
    }
    // When this finds nothing, the button keeps its present level and label.
    if (const auto entry = levelManager_->FindFirstNotLocked(completed.Package())) {
        Init(LevelPath(entry->FileName(), completed.Package()));
    }
}

}  // namespace game
