/*
 * Answers whether a live start menu among the active menu objects shows its packages.
 */
#include "game/installers/game_title_screen.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/menu/menu_scene.hpp"
#include "game/menu/menus/start_option_menu.hpp"

namespace game {

bool GameTitleScreen::ShowsPackages() const {
    bool shown = false;
    MenuScene(_container).ForEachActive([&shown](engine::GameObject& object) {
        const StartOptionMenu* menu = object.GetComponent<StartOptionMenu>();
        // Once true the result stays true and later menus are not asked; a destroyed menu does not
        // count.
        shown = shown || (menu != nullptr && !menu->destroyed() && menu->ShowsPackages());
    });
    return shown;
}

}  // namespace game
