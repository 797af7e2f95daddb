#pragma once

#include <string>

#include "engine/di/lazy.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/di/signal_bus.hpp"
#include "game/level/level_path.hpp"

namespace engine {
class Container;
class PreferenceStore;
}  // namespace engine

namespace game {

class HintManager;
class LevelLoadManager;

// The stars of the level grid: a level completed without a hint spent on it (since it was
// last loaded) earns its star for good, kept as 1 under "<PACKAGE>_<N>_star". A progress
// reset takes the stars away with the rest of the progress.
class LevelStars : public engine::IInitializable {
  public:
    explicit LevelStars(engine::Container& container);

    static std::string StarKey(const LevelPath& level);

    // Listens for completed levels and for a progress reset.
    void Initialize() override;

    bool HasStar(const LevelPath& level) const;

  private:
    void OnComplete(const LevelPath& level);
    void OnReset();

    engine::PreferenceStore& prefs_;
    engine::SignalBus& bus_;
    engine::Lazy<HintManager> hints_;
    engine::Lazy<LevelLoadManager> catalogue_;
    engine::Subscription complete_;
    engine::Subscription reset_;
};

}  // namespace game
