#pragma once

#include <vector>

#include "engine/scene/ref.hpp"
#include "game/menu/items_ui/menu_button_controller.hpp"
#include "game/menu/menus/start_menu.hpp"

namespace engine {
class Dropdown;
}

namespace game {

class LevelLoadManager;
struct GameSetting;

// The developer's start menu: a package choice and one button per level of that package,
// plus (in developer mode) a first button that makes a new level.
class StartMenuMoreLevel : public StartMenu {
  public:
    // Option i is the package with code i.
    engine::Ref<engine::Dropdown> levelType;

    void Inject(engine::Container& container) override;
    void Start() override;

    // Rebuilds the list for the package with code v.
    void Init(int v);

    // The buttons now shown, in creation order.
    const std::vector<engine::Ref<MenuButtonController>>& all() const { return all_; }

  private:
    LevelLoadManager* _levelLoadManager = nullptr;
    MenuButtonController::Factory* pool = nullptr;
    const GameSetting* setting = nullptr;
    std::vector<engine::Ref<MenuButtonController>> all_;
};

}  // namespace game
