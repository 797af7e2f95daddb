#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "game/level/level_path.hpp"
#include "game/rules/level/tube_level.hpp"

namespace engine {
class FileStorage;
}

namespace app {

// The level sweep behind `tracklay --check-levels [DIR]`: every level of every package
// must read, hold only valid codes, keep every cell on the board and every fixed object on
// a cell of its own, have exactly two stations, and be won by its stored solution laid as
// a player would, in a fresh headless game, within a minute of game time.
class LevelChecker {
  public:
    static constexpr double kTrainSeconds = 60.0;

    // The levels are read through storage, which outlives the checker; the games it plays
    // keep their own throwaway data folders on it.
    LevelChecker(engine::FileStorage& storage, std::filesystem::path assetsFolder);

    // Checks the packaged store, or the package folders of dir (.json or .txt files), and
    // prints one line per level ("SIMPLE/3 ok" or "SIMPLE/3 <fault>"). Returns 0 when every
    // level passes, 1 when any fails or there is no level at all.
    int Run(const std::optional<std::filesystem::path>& dir, std::ostream& out) const;

    // The checks that need no game: the fault, or nothing when the document is sound; the
    // parsed level goes to level.
    static std::optional<std::string> CheckDocument(std::string_view text, std::string_view name,
                                                    game::TubeLevel& level);

    // Starts the level in a fresh headless game and lays its solution. sourceFile is a level
    // file outside the packaged store, played through a data folder of its own.
    std::optional<std::string> Play(const game::LevelPath& path,
                                    const std::optional<std::filesystem::path>& sourceFile) const;

  private:
    engine::FileStorage& storage_;
    std::filesystem::path assetsFolder_;
};

}  // namespace app
