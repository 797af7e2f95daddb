#pragma once

#include "game/level/level_path.hpp"

namespace game {

// A level was completed: progress, reward and sound already happened.
class LevelCompleteSignal {
  public:
    explicit LevelCompleteSignal(LevelPath level_) : level(level_) {}
    const LevelPath& Level() const { return level; }

  private:
    LevelPath level;
};

}  // namespace game
