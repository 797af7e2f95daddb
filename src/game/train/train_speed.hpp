#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Container;
class PreferenceStore;
}  // namespace engine

namespace game {

// How fast the train drives: its speed times 1, 2 or 4, chosen by the player and kept under
// "train_speed". The route and the reward are the same at every speed; only the time along
// it is shortened. A stored value that is none of the three reads as 1 (and is logged once).
class TrainSpeed {
  public:
    static constexpr const char* TRAIN_SPEED_KEY = "train_speed";

    explicit TrainSpeed(engine::PreferenceStore& prefs);
    explicit TrainSpeed(engine::Container& container);

    // Read from the store each time, so a value set meanwhile (a scenario's pref) holds.
    std::int32_t Factor() const;
    // 1 -> 2 -> 4 -> 1, stored at once.
    void Next();
    // "1×", "2×" or "4×".
    std::string Label() const;

  private:
    engine::PreferenceStore& prefs_;
    // The last unusable value logged, so a spoiled preference is reported once, not per frame.
    mutable std::optional<std::int32_t> reported_;
};

}  // namespace game
