#include "game/menu/menus/game_menu.hpp"

#include <string>

#include "game/menu/elements/debug_game_button_panel_controller.hpp"
#include "game/menu/elements/menu_slide_animation.hpp"
#include "game/menu/items_ui/level_name_controller.hpp"

namespace game {

void GameMenu::LoadLevel(const LevelPath& levelPath) {
    if (LevelNameController* name = levelName.get()) {
        name->LoadLevel(levelPath);
    }
    if (DebugGameButtonPanelController* panel = debugPanel.get()) {
        panel->LoadLevel(levelPath);
    }
    // Tutorial levels start their tutorial runner here once the tutorial exists.
}

engine::Routine GameMenu::OpenAnimation() {
    engine::Routine play = PlayMenuAnimation(animator, std::string("Open"));
    co_await play;
}

engine::Routine GameMenu::CloseAnimation() {
    engine::Routine play = PlayMenuAnimation(animator, std::string("Close"));
    co_await play;
}

}  // namespace game
