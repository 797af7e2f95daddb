#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/draw_list.hpp"
#include "game/level/level_path.hpp"

namespace engine {
class FileStorage;
}

namespace gallery {

// The two moments of a level worth seeing: the board as the player finds it, and the
// board solved with the train at the finish.
struct LevelShots {
    engine::DrawList start;
    engine::DrawList solved;
    // Why the stored solution did not bring the train home; the solved frame then shows
    // the board as the attempt left it.
    std::optional<std::string> fault;
};

// Plays a shipped level in a fresh headless game, as the level sweep does, and keeps the
// frames to draw.
class LevelShooter {
  public:
    // Frames after the start, so the menus have slid in.
    static constexpr int kSettleFrames = 30;
    // Frames after the last piece for the deferred route check to send the train.
    static constexpr int kCheckFrames = 3;
    static constexpr double kTrainSeconds = 60.0;

    // The games read and write through storage, which outlives the shooter.
    LevelShooter(engine::FileStorage& storage, std::filesystem::path assetsFolder);

    LevelShots Shoot(const game::LevelPath& path) const;

  private:
    engine::FileStorage& storage_;
    std::filesystem::path assetsFolder_;
};

}  // namespace gallery
