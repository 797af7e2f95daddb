#pragma once

#include "game/money/wagon_count_source.hpp"

namespace game {

// Where a bought wagon is delivered (the train manager): whether one more fits on the board,
// and adding it.
class WagonStock : public WagonCountSource {
  public:
    virtual bool CanAddWagon() const = 0;
    // False (nothing changes) when the train is already as long as the board allows.
    virtual bool AddWagon() = 0;
};

}  // namespace game
