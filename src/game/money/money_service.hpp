#pragma once

#include <cstdint>

#include "engine/di/lifecycle.hpp"

namespace engine {
class PreferenceStore;
class SignalBus;
}  // namespace engine

namespace game {

// The player's coins. Every change is stored at once under "balance" and then announced
// with MoneyChangeSignal, so a receiver reading Balance() sees the new value.
class MoneyService : public engine::IInitializable {
  public:
    MoneyService(engine::PreferenceStore& prefs, engine::SignalBus& signalBus);

    // Reads the stored balance (0 for a new player); fires nothing.
    void Initialize() override;

    // Neither checks its argument: the purchases test the balance themselves. The sum is
    // held within 32 bits rather than wrapping, so a huge reward never turns coins negative.
    void Plus(int32_t money);
    void Minus(int32_t money);

    int32_t Balance() const { return balance_; }
    bool CheckSum(int32_t price) const { return balance_ >= price; }

  private:
    void Change(int64_t newBalance);

    engine::PreferenceStore& prefs_;
    engine::SignalBus& signalBus_;
    int32_t balance_ = 0;
};

}  // namespace game
