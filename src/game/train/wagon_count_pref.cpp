/*
 * Passes the wagon count through one clamp on its way from and to the preferences, so callers get
 * a usable number in both directions.
 */
#include "game/train/wagon_count_pref.hpp"

#include <string>

#include "engine/log/log.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/base/player_prefs_utils.hpp"

namespace game {

std::int32_t WagonCountPref::Read(const engine::PreferenceStore& prefs) {
    const std::int32_t stored = prefs.GetInt(PlayerPrefsUtils::WAGON_COUNT, 0);
    const std::int32_t count = Clamp(stored);
    // Only the returned value is corrected. The store keeps the bad number until the next Write.
    if (count != stored) {
        engine::Log::Error(std::string("preference \"") + PlayerPrefsUtils::WAGON_COUNT +
                           "\" holds " + std::to_string(stored) + ", outside 0 to " +
                           std::to_string(kMax) + "; using " + std::to_string(count));
    }
    return count;
}

std::int32_t WagonCountPref::Write(engine::PreferenceStore& prefs, std::int64_t count) {
    // Clamping comes before narrowing to 32 bits: -5 is stored as 0, and a huge sum as kMax.
    const std::int32_t held = Clamp(count);
    prefs.SetInt(PlayerPrefsUtils::WAGON_COUNT, held);
    return held;
}

}  // namespace game
