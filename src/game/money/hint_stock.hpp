#pragma once

#include <cstdint>

namespace game {

// Whoever keeps the hints the player owns (the hint counter, CountHintManager, bound under
// this interface as well). Lets the hint purchase deliver without knowing how hints are laid.
class HintStock {
  public:
    virtual ~HintStock() = default;
    virtual void AddHint(std::int32_t count) = 0;
};

}  // namespace game
