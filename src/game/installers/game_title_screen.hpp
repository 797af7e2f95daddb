#pragma once

#include "game/flow/title_screen.hpp"

namespace engine {
class Container;
}

namespace game {

// The title menu of the menu scene shows its package panel.
class GameTitleScreen : public TitleScreen {
  public:
    explicit GameTitleScreen(engine::Container& container) : _container(container) {}

    bool ShowsPackages() const override;

  private:
    engine::Container& _container;
};

}  // namespace game
