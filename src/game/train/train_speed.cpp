/*
 * Reads and steps the stored speed multiplier. Every stored number passes one validating read,
 * which both the step and the label build on, so neither works from an unusable value.
 */
#include "game/train/train_speed.hpp"

#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/preference_store.hpp"

namespace game {

namespace {

bool IsFactor(std::int32_t value) {
    return value == 1 || value == 2 || value == 4;
}

}  // namespace

TrainSpeed::TrainSpeed(engine::PreferenceStore& prefs) : prefs_(prefs) {}

std::int32_t TrainSpeed::Factor() const {
    if (!prefs_.HasKey(TRAIN_SPEED_KEY)) {
        return 1;
    }
    const std::int32_t stored = prefs_.GetInt(TRAIN_SPEED_KEY);
    if (IsFactor(stored)) {
        return stored;
    }
    // An empty reported_ equals no number, so the first bad value is logged, and a different bad
    // value later is logged again.
    if (reported_ != stored) {
        reported_ = stored;
        engine::Log::Error(std::string("Preference ") + TRAIN_SPEED_KEY + " holds " +
                           std::to_string(stored) + ", not 1, 2 or 4: the train drives at 1x");
    }
    return 1;
}

TrainSpeed::TrainSpeed(engine::Container& container)
    : TrainSpeed(container.Resolve<engine::PreferenceStore>()) {}

void TrainSpeed::Next() {
    const std::int32_t now = Factor();
    // A bad stored 3 reads as 1, so the next press overwrites it with 2.
    prefs_.SetInt(TRAIN_SPEED_KEY, now >= 4 ? 1 : now * 2);
}

std::string TrainSpeed::Label() const {
    return std::to_string(Factor()) + "\u00d7";
}

}  // namespace game
