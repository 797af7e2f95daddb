#pragma once

#include "engine/anim/animator.hpp"
#include "engine/scene/ref.hpp"
#include "game/menu/menus/menu.hpp"

namespace game {

// The first menu the game opens; its concrete form comes from the bound template.
class StartMenu : public Menu<StartMenu> {
  public:
    // Slides the menu's panels in on "Open" and out on "Close"; none: no animation.
    engine::Ref<engine::Animator> animator;
    // The next opening puts the panels in place at once (the "Shown" state) instead of
    // sliding them in: the game's first screen is there as soon as the window is.
    bool openAtOnce = false;

  protected:
    engine::Routine OpenAnimation() override;
    engine::Routine CloseAnimation() override;
};

}  // namespace game
