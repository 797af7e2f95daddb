#pragma once

#include "engine/di/container.hpp"
#include "game/flow/game_states.hpp"

namespace game {

// What the board's objects need of the game controller: the state to test (pieces ignore the
// pointer while the train drives) and to write (the route check sends the train, the trains
// complete the level). GameController implements it.
class GameStateHolder {
  public:
    virtual ~GameStateHolder() = default;
    virtual GameStates State() const = 0;
    virtual void SetState(GameStates state) = 0;
};

// The game state as bound (the game controller binds itself as its holder).
inline GameStateHolder* ResolveGameState(engine::Container& container) {
    return &container.Resolve<GameStateHolder>();
}

}  // namespace game
