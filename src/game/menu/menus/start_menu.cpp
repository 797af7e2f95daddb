#include "game/menu/menus/start_menu.hpp"

#include <string>

#include "game/menu/elements/menu_slide_animation.hpp"

namespace game {

engine::Routine StartMenu::OpenAnimation() {
    // The start menu opens only as a scene starts: in place, not sliding in.
    engine::Routine play = PlayMenuAnimation(animator, std::string("Shown"));
    co_await play;
}

engine::Routine StartMenu::CloseAnimation() {
    engine::Routine play = PlayMenuAnimation(animator, std::string("Close"));
    co_await play;
}

}  // namespace game
