#pragma once

#include "engine/anim/animator.hpp"
#include "engine/scene/ref.hpp"
#include "game/menu/menus/menu.hpp"

namespace game {

// The first menu the game opens; its concrete form comes from the bound template.
class StartMenu : public Menu<StartMenu> {
  public:
    // Puts the menu's panels in place on opening ("Shown": the game's first screen is there
    // as soon as the window is) and slides them out on "Close"; none: no animation.
    engine::Ref<engine::Animator> animator;

  protected:
    engine::Routine OpenAnimation() override;
    engine::Routine CloseAnimation() override;
};

}  // namespace game
