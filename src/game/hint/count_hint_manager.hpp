#pragma once

#include <cstdint>

#include "engine/di/lifecycle.hpp"
#include "game/money/hint_stock.hpp"

namespace engine {
class Container;
class PreferenceStore;
}  // namespace engine

namespace game {

// The hints the player owns, kept under "hint_count" and shared by every level. A new
// player gets three. A stored count below zero (a spoiled preference file) reads as none.
class CountHintManager : public engine::IInitializable, public HintStock {
  public:
    static constexpr const char* HINT_COUNT = "hint_count";
    static constexpr std::int32_t kFirstStartHints = 3;

    explicit CountHintManager(engine::PreferenceStore& prefs);
    explicit CountHintManager(engine::Container& container);

    // Gives a new player (no stored count) three hints.
    void Initialize() override;

    // The hints owned: the stored count, 0 when absent or below zero.
    std::int32_t HintCount() const;
    // One hint fewer, never below zero.
    void DecHintCount();
    // addCount more (a count below zero is taken as 0 first); held within 32 bits.
    void AddHint(std::int32_t addCount) override;

  private:
    void AddToCount(std::int32_t change);
    engine::PreferenceStore& prefs_;
};

}  // namespace game
