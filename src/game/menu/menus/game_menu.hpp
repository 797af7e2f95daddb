#pragma once

#include "engine/anim/animator.hpp"
#include "engine/scene/ref.hpp"
#include "game/level/level_path.hpp"
#include "game/menu/menus/menu.hpp"

namespace game {

class DebugGameButtonPanelController;
class LevelNameController;

// The play screen: the top bar (level name, coins, restart and exit) above the board,
// which shows through, and the inventory row below it.
class GameMenu : public Menu<GameMenu> {
  public:
    engine::Ref<LevelNameController> levelName;
    // The editor's panel; it hides itself outside developer mode.
    engine::Ref<DebugGameButtonPanelController> debugPanel;
    // Slides the top bar and the inventory row in on "Open" and out on "Close".
    engine::Ref<engine::Animator> animator;

    // Called by the game controller each time a level is started or restarted.
    void LoadLevel(const LevelPath& levelPath);

  protected:
    engine::Routine OpenAnimation() override;
    engine::Routine CloseAnimation() override;
};

}  // namespace game
