#include "game/menu/menus/start_menu.hpp"

#include <string>
#include <utility>

#include "game/menu/elements/menu_slide_animation.hpp"

namespace game {

engine::Routine StartMenu::OpenAnimation() {
    const bool atOnce = std::exchange(openAtOnce, false);
    engine::Routine play = PlayMenuAnimation(animator, std::string(atOnce ? "Shown" : "Open"));
    co_await play;
}

engine::Routine StartMenu::CloseAnimation() {
    engine::Routine play = PlayMenuAnimation(animator, std::string("Close"));
    co_await play;
}

}  // namespace game
