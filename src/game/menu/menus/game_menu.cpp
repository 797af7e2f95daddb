/*
 * Prepares the play screen for each level and turns a tutorial level's script into a live runner.
 * LoadLevel hands the path to the name display and the debug panel, rewinds the row, drops the
 * former runner and only then calls LoadTutorial. That reads the text, parses it and passes its
 * steps to the factory, using the store and factory that Inject fetched. The two animation
 * overrides are run by Menu's Open and Close.
 */
#include "game/menu/menus/game_menu.hpp"

#include <optional>
#include <string>

#include "engine/log/log.hpp"
#include "engine/storage/resource_store.hpp"
#include "game/editor/debug_game_button_panel_controller.hpp"
#include "game/menu/elements/menu_slide_animation.hpp"
#include "game/menu/items_ui/level_name_controller.hpp"
#include "game/menu/items_ui/scroll_controller.hpp"
#include "game/tutorial/data/tutorial_params.hpp"
#include "game/tutorial/dto/tutorial_document.hpp"

namespace game {

void GameMenu::Inject(engine::Container& container) {
    Menu<GameMenu>::Inject(container);
    // Both are optional: when either is null, LoadTutorial returns early and the level is played
    // without a tutorial.
    _tutorialFactory = container.TryResolve<TutorialController::Factory>();
    resources_ = container.TryResolve<engine::ResourceStore>();
}

void GameMenu::LoadLevel(const LevelPath& levelPath) {
    if (LevelNameController* name = levelName.get()) {
        name->LoadLevel(levelPath);
    }
    if (DebugGameButtonPanelController* panel = debugPanel.get()) {
        panel->LoadLevel(levelPath);
    }
    // The row was left wherever the last level scrolled it.
    if (ScrollController* row = inventoryRow.get()) {
        row->ToStart();
    }
    // Tutorial levels start their tutorial runner here once the tutorial exists.
    // A runner left from before (a restart, even one while the train drives) has lost its
    // board: the tutorial begins again.
    if (TutorialController* old = _tutorial.get()) {
        old->Dismiss();
        // Cleared even when no new runner follows, so Tutorial() returns null on an ordinary level
        // or after an unusable script.
        _tutorial.reset();
    }
    if (levelPath.Package() == LevelPackage::TUTORIAL) {
        LoadTutorial(levelPath);
    }
}

void GameMenu::LoadTutorial(const LevelPath& levelPath) {
    const std::string address = levelPath.GetTutorialAddress();
    engine::Log::Info(address);
    if (resources_ == nullptr || _tutorialFactory == nullptr) {
        return;
    }
    const std::optional<std::string> text = resources_->LoadText(address);
    if (!text) {
        return;
    }
    std::string error;
    const std::optional<LevelTutorialDto> script = TutorialDocument::Parse(*text, address, &error);
    if (!script) {
        engine::Log::Error(error);
        return;
    }
    if (script->steps.empty()) {
        engine::Log::Error("tutorial script " + address + " has no steps");
        return;
    }
    TutorialParams params(address, levelPath);
    // Steps are added in script order.
    for (const TutorialStepDto& step : script->steps) {
        params.Add(step);
    }
    _tutorial = &_tutorialFactory->Create(params);
}

engine::Routine GameMenu::OpenAnimation() {
    engine::Routine play = PlayMenuAnimation(animator, std::string("Open"));
    co_await play;
}

engine::Routine GameMenu::CloseAnimation() {
    // Menu::CloseRoutine awaits this before CloseNow, so the menu stays on the stack until the
    // animation routine ends.
    engine::Routine play = PlayMenuAnimation(animator, std::string("Close"));
    co_await play;
}

}  // namespace game
