/*
 * Carries the number of hints bought, set by the constructor and read by receivers through Count.
 */
#pragma once

#include <cstdint>

#include "game/money/signal/base_purchase_signal.hpp"

namespace game {

class PurchaseHintSignal : public BasePurchaseSignal {
  public:
    explicit PurchaseHintSignal(std::int32_t count_) : count(count_) {}
    std::int32_t Count() const { return count; }

  private:
    std::int32_t count;
};

}  // namespace game
