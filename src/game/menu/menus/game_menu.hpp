#pragma once

#include "engine/anim/animator.hpp"
#include "engine/scene/ref.hpp"
#include "game/level/level_path.hpp"
#include "game/menu/menus/menu.hpp"
#include "game/tutorial/tutorial_controller.hpp"

namespace engine {
class ResourceStore;
}

namespace game {

class ScrollController;

class DebugGameButtonPanelController;
class LevelNameController;

// The play screen: the top bar (level name, coins, restart and exit) above the board,
// which shows through, and the inventory row with the hint button below it. Tutorial
// levels get their tutorial runner here.
class GameMenu : public Menu<GameMenu> {
  public:
    engine::Ref<LevelNameController> levelName;
    // The editor's panel; it hides itself outside developer mode.
    engine::Ref<DebugGameButtonPanelController> debugPanel;
    // Slides the top bar and the inventory row in on "Open" and out on "Close".
    engine::Ref<engine::Animator> animator;
    // The inventory row, back at its start for every level.
    engine::Ref<ScrollController> inventoryRow;

    void Inject(engine::Container& container) override;

    // Called by the game controller each time a level is started or restarted. A tutorial
    // level starts its tutorial from the first step, also after a restart.
    void LoadLevel(const LevelPath& levelPath);
    // Reads the level's tutorial script and, when it has steps, makes the runner. A script
    // that cannot be used is logged (naming the file) and the level plays without it.
    void LoadTutorial(const LevelPath& levelPath);

    // The runner of the level being played, if it lives.
    TutorialController* Tutorial() const { return _tutorial.get(); }

  protected:
    engine::Routine OpenAnimation() override;
    engine::Routine CloseAnimation() override;

  private:
    TutorialController::Factory* _tutorialFactory = nullptr;
    engine::Ref<TutorialController> _tutorial;
    const engine::ResourceStore* resources_ = nullptr;
};

}  // namespace game
