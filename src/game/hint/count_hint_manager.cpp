#include "game/hint/count_hint_manager.hpp"

#include <algorithm>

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
    AddToCount(-1);
}

void CountHintManager::AddHint(std::int32_t addCount) {
    AddToCount(addCount);
}

// Written as a sum: hints bought or used in another game on the same data folder count too.
// A count stored below zero counts as 0.
void CountHintManager::AddToCount(std::int32_t change) {
    const engine::PreferenceStore::Batch write(prefs_);
    if (prefs_.GetInt(HINT_COUNT, 0) < 0) {
        prefs_.SetInt(HINT_COUNT, 0);
    }
    prefs_.AddInt(HINT_COUNT, change, 0);
}

}  // namespace game
