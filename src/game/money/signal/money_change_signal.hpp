#pragma once

#include <cstdint>

namespace game {

// The coin balance changed; carries the balance after the change, already stored.
class MoneyChangeSignal {
  public:
    explicit MoneyChangeSignal(int32_t newBalance) : newBalance_(newBalance) {}
    int32_t NewBalance() const { return newBalance_; }

  private:
    int32_t newBalance_;
};

}  // namespace game
