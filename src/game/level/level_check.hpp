#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/level/tube_level.hpp"

namespace game {

// The checks a level document must pass before a board is built from it; the game runs them
// on every level it loads and `--check-levels` on every level it sweeps.
struct LevelCheck {
    // What a level's file name says about it: the level number, written as GetPath() writes
    // it (decimal digits, no sign, no leading zero, within 32 bits), or nothing.
    static std::optional<std::int32_t> ParseLevelNumber(std::string_view name);

    // The board checks: the document reads (LevelDocument), every rotation is 0 to 3, every
    // cell of every object lies on the board and every fixed object has cells of its own
    // (a bridge may lie on a river). The fault names the object and the value; nothing when
    // the board can be built. The parsed level goes to level.
    static std::optional<std::string> CheckBoard(std::string_view text, std::string_view name,
                                                 TubeLevel& level);
    // The checks of a playable level on top of the board checks: exactly two stations, and
    // portals in pairs (a portal without a partner leads nowhere).
    static std::optional<std::string> CheckDocument(std::string_view text, std::string_view name,
                                                    TubeLevel& level);
    // The playable-level checks alone, on a level already read.
    static std::optional<std::string> CheckCounts(const TubeLevel& level);
};

}  // namespace game
