/*
 * Aims the single play button at the first level of SIMPLE that is not locked, asking the level
 * manager that Inject resolved, so Inject has to come before Start.
 */
#include "game/menu/menus/start_menu_one_level.hpp"

#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "game/level/level_load_manager.hpp"
#include "game/menu/items_ui/current_menu_button_controller.hpp"

namespace game {

void StartMenuOneLevel::Inject(engine::Container& container) {
    StartMenu::Inject(container);
    _gameFactory = container.TryResolve<Menu<GameMenu>::Factory>();
    levelManager = &container.Resolve<LevelLoadManager>();
}

void StartMenuOneLevel::Start() {
    CurrentMenuButtonController* button = _button.get();
    // A template without the button still gives a working menu; there is just nothing to aim.
    if (button == nullptr || levelManager == nullptr) {
        return;
    }
    const auto next = levelManager->FindFirstNotLocked(LevelPackage::SIMPLE);
    if (!next) {
        // Nothing to play: the button stays but offers nothing.
        engine::Log::Error("StartMenuOneLevel: the SIMPLE package has no levels");
        if (engine::Button* b = button->button.get()) {
            b->interactable = false;
        }
        return;
    }
    // The package is given again because the path needs both it and the level's number.
    button->Init(LevelPath(next->FileName(), LevelPackage::SIMPLE));
}

}  // namespace game
