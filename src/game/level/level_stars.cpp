/*
 * Grants and clears level stars in response to signals, while HasStar reads the stored value
 * directly. Nothing is granted or cleared until Initialize has subscribed. The hint manager and
 * the catalogue are held lazily and used only when a signal is handled.
 */
#include "game/level/level_stars.hpp"

#include <algorithm>

#include "engine/di/container.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/base/player_prefs_utils.hpp"
#include "game/hint/hint_manager.hpp"
#include "game/level/level_load_manager.hpp"
#include "game/level/signal/level_complete_signal.hpp"
#include "game/level/signal/reset_progress_signal.hpp"

namespace game {

namespace {

// Numbers a progress reset clears even when the catalogue no longer lists them.
constexpr int kResetNumbers = 50;

}  // namespace

LevelStars::LevelStars(engine::Container& container)
    : prefs_(container.Resolve<engine::PreferenceStore>()),
      bus_(container.Resolve<engine::SignalBus>()),
      hints_(container),
      catalogue_(container) {}

std::string LevelStars::StarKey(const LevelPath& level) {
    return PlayerPrefsUtils::LevelKey(level) + "_star";
}

void LevelStars::Initialize() {
    complete_ = bus_.Listen<LevelCompleteSignal>(
        [this](const LevelCompleteSignal& signal) { OnComplete(signal.Level()); });
    reset_ = bus_.Listen<ResetProgressSignal>([this](const ResetProgressSignal&) { OnReset(); });
}

bool LevelStars::HasStar(const LevelPath& level) const {
    return prefs_.GetInt(StarKey(level), 0) == 1;
}

void LevelStars::OnComplete(const LevelPath& level) {
    // Only levels of the catalogue (not a board being made, nor a shared code's level).
    const auto& levels = catalogue_->Levels();
    const auto list = levels.find(level.Package());
    // A list of 35 levels accepts numbers 0 to 34. The marker numbers for unsaved and daily levels
    // are negative and stop at the first test.
    if (list == levels.end() || level.Number() < 0 ||
        static_cast<std::size_t>(level.Number()) >= list->second.size()) {
        return;
    }
    // A completion with a hint writes nothing, so a star earned earlier stays.
    if (!hints_->HintSpentThisLevel()) {
        prefs_.SetInt(StarKey(level), 1);
    }
}

void LevelStars::OnReset() {
    for (const auto& [package, list] : catalogue_->Levels()) {
        // A package listing 35 levels has numbers 0 to 49 cleared, one listing 60 has 0 to 59.
        const int count = std::max(kResetNumbers, static_cast<int>(list.size()));
        for (int n = 0; n < count; ++n) {
            const std::string key = StarKey(LevelPath(n, package));
            if (prefs_.HasKey(key)) {
                prefs_.DeleteKey(key);
            }
        }
    }
}

}  // namespace game
