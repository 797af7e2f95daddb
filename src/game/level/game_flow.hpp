#pragma once

#include <optional>

#include "game/flow/game_state_holder.hpp"
#include "game/level/level_path.hpp"

namespace game {

// What the menus, level buttons, dialogs and the editor ask of the game controller: start,
// restart and leave levels, and which level is being played. GameController implements it;
// the callers know no more of it than this.
class GameFlow : public GameStateHolder {
  public:
    // Reads and checks the level first; one that is missing or fails the checks is not
    // started: the log names the file and the fault, the player gets a short message on the
    // menu.
    virtual void StartGame(const LevelPath& levelPath) = 0;
    virtual void RestartGame() = 0;
    virtual void LoadNext() = 0;
    virtual void GoToMenu() = 0;

    // The level being played; absent until a level has started.
    virtual const std::optional<LevelPath>& CurrentLevel() const = 0;
    // The level being played. engine::InvalidOperation before any level has started.
    virtual const LevelPath& RequireCurrentLevel() const = 0;
};

}  // namespace game
