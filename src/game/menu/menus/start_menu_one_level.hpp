#pragma once

#include "engine/scene/ref.hpp"
#include "game/menu/menus/game_menu.hpp"
#include "game/menu/menus/start_menu.hpp"

namespace game {

class CurrentMenuButtonController;
class LevelLoadManager;

// The player's start menu: one button that plays the next level of SIMPLE.
class StartMenuOneLevel : public StartMenu {
  public:
    engine::Ref<CurrentMenuButtonController> _button;

    void Inject(engine::Container& container) override;
    void Start() override;

  private:
    Menu<GameMenu>::Factory* _gameFactory = nullptr;
    LevelLoadManager* levelManager = nullptr;
};

}  // namespace game
