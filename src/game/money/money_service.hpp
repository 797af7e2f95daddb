#pragma once

#include <cstdint>

#include "engine/di/lifecycle.hpp"
#include "engine/storage/preference_store.hpp"

namespace engine {
class SignalBus;
}  // namespace engine

namespace game {

// The player's coins. Every change is stored at once under "balance" and then announced
// with MoneyChangeSignal, so a receiver reading Balance() sees the new value. The balance is
// stored as a sum, so coins earned in another game on the same data folder (or another tab)
// are kept, and when that game's coins come in the change is announced too: a balance shown
// follows. It is never below 0.
class MoneyService : public engine::IInitializable {
  public:
    MoneyService(engine::PreferenceStore& prefs, engine::SignalBus& signalBus);

    // Reads the stored balance (0 for a new player; a stored negative one is mended to 0);
    // fires nothing.
    void Initialize() override;

    // Neither checks its argument: the purchases test the balance themselves. The sum is
    // held within 0 and the 32-bit maximum rather than wrapping.
    void Plus(int32_t money);
    void Minus(int32_t money);

    int32_t Balance() const { return balance_; }
    bool CheckSum(int32_t price) const { return balance_ >= price; }

  private:
    void Change(int64_t newBalance);
    void FollowStored();

    engine::PreferenceStore& prefs_;
    engine::SignalBus& signalBus_;
    int32_t balance_ = 0;
    bool changing_ = false;  // this service's own write: it announces it itself
    engine::PreferenceStore::Subscription stored_;
};

}  // namespace game
