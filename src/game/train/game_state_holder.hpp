#pragma once

#include "game/main/game_states.hpp"

namespace game {

// What the trains need of the game controller: the state to test the end of the route
// against, and the state to write when they arrive. GameController implements it.
class GameStateHolder {
  public:
    virtual ~GameStateHolder() = default;
    virtual GameStates State() const = 0;
    virtual void SetState(GameStates state) = 0;
};

}  // namespace game
