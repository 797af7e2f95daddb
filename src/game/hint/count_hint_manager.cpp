/*
 * Keeps the player's hint count in the preference store and holds no copy, so each read and change
 * goes through the store.
 */
#include "game/hint/count_hint_manager.hpp"

#include <algorithm>
#include <limits>

#include "engine/di/container.hpp"
#include "engine/storage/preference_store.hpp"

namespace game {

CountHintManager::CountHintManager(engine::PreferenceStore& prefs) : prefs_(prefs) {}

CountHintManager::CountHintManager(engine::Container& container)
    : CountHintManager(container.Resolve<engine::PreferenceStore>()) {}

void CountHintManager::Initialize() {
    // Tests for the key, not for zero: a player who has spent every hint has a stored 0 and must
    // not get the starting gift again.
    if (!prefs_.HasKey(HINT_COUNT)) {
        prefs_.SetInt(HINT_COUNT, kFirstStartHints);
    }
}

std::int32_t CountHintManager::HintCount() const {
    return std::max<std::int32_t>(0, prefs_.GetInt(HINT_COUNT, 0));
}

void CountHintManager::DecHintCount() {
    prefs_.SetInt(HINT_COUNT, std::max<std::int32_t>(0, HintCount() - 1));
}

void CountHintManager::AddHint(std::int32_t addCount) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // Added in 64 bits, so 2147483647 + 10 gives 2147483657 and is clamped back to 2147483647
    // instead of overflowing.
    const std::int64_t sum = static_cast<std::int64_t>(HintCount()) + addCount;
    prefs_.SetInt(HINT_COUNT, static_cast<std::int64_t>(std::clamp<std::int64_t>(sum, 0, kMax)));
}

}  // namespace game
