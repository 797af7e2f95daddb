#pragma once

#include <cstdint>

#include "game/level/level_state.hpp"
#include "game/rules/level/level_package.hpp"

namespace game {

// One catalogue entry: a level of a package and its state. The developer level list adds
// an entry numbered LevelPath::kNewLevelNumber for making a new level.
class LevelBtnParam {
  public:
    LevelBtnParam(std::int32_t fileName, game::LevelPackage levelPackage, LevelState state)
        : fileName_(fileName), levelPackage_(levelPackage), state_(state) {}

    std::int32_t FileName() const { return fileName_; }
    game::LevelPackage LevelPackage() const { return levelPackage_; }
    LevelState State() const { return state_; }
    void SetState(LevelState state) { state_ = state; }

  private:
    std::int32_t fileName_;
    game::LevelPackage levelPackage_;
    LevelState state_;
};

}  // namespace game
