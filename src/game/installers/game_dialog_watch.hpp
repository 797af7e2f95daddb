#pragma once

#include "game/flow/dialog_watch.hpp"

namespace engine {
class Container;
}

namespace game {

// A dialog is open while a confirmation (leaving or restarting the level, a purchase, the
// level's congratulation) or the options dialog is in the scene, active and not closing.
class GameDialogWatch : public DialogWatch {
  public:
    explicit GameDialogWatch(engine::Container& container) : _container(container) {}

    bool AnyOpen() const override;

  private:
    engine::Container& _container;
};

}  // namespace game
