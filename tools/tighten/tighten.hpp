#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/level/tube_level.hpp"
#include "tools/solver/solver.hpp"

namespace tools {

// How far a level is tightened and with what.
struct TightenOptions {
    std::uint64_t maxRailways = 1;  // most distinct railways the level may allow
    std::int32_t maxStones = 30;    // obstacles added at most
    std::int32_t maxFixed = 4;      // player's pieces the level may lay itself at most
    // Cut railways with laid pieces before obstacles: for the packages whose point laid
    // pieces are.
    bool laidFirst = false;
    // Hand back to the player every laid piece (the level's own included) that no railway
    // needs.
    bool handBack = true;
    double laidShare = 0.25;      // laid pieces hold at most this share of the route's cells
    std::uint64_t cap = 100'000;  // layouts counted at most per search
    std::uint64_t railways = 64;  // railways counted at most per search
    std::size_t maxStates = 4'000'000;
};

// What one tightening did.
struct TightenResult {
    game::TubeLevel level;  // the level as tightened (the input when nothing was done)
    SolveReport before;
    SolveReport after;
    std::vector<game::Vector2Int> stones;  // obstacles added
    std::vector<Placement> fixed;          // stored pieces the level now lays itself
    std::vector<Placement> handedBack;     // laid pieces now the player's
    bool tight = false;                    // within maxRailways and every level rule holds
    std::string problem;                   // why not, for people
};

// The level with an obstacle on c, of the kind of the cluster it joins (a lone one of the
// level's most common kind); and without the obstacle on c.
game::TubeLevel WithStone(game::TubeLevel level, game::Vector2Int c);
game::TubeLevel WithoutStone(game::TubeLevel level, game::Vector2Int c);

// The rules a shipped level keeps: solvable by a complete search, solved by its stored
// solution, no smaller set of pieces solves it and the stored solution is the longest
// railway. Empty when they hold, otherwise the first one broken.
std::string BrokenRule(const game::TubeLevel& level, const SolveReport& report);

// Cuts a level's shortcuts (solutions with fewer pieces or a longer railway than the stored
// one) and then its other railways off while the solver finds more than maxRailways: each
// round puts an obstacle on the free cell, off the stored solution, that leaves the fewest (of
// the cells of the other solution the search hands out, when it hands one out; next to an
// obstacle cluster when that does as well, of the cluster's kind); when no obstacle helps (a
// railway on the same cells, the track turned another way) a piece of the stored solution
// becomes a laid piece of the level, never one in front of a station or a portal and within
// laidShare of the route's cells (with laidFirst, laid pieces are tried before obstacles).
// Afterwards every addition the count does not need is taken back, and every laid piece that
// protects no other railway is handed back to the player. The stored route stays a solution
// and no smaller set of pieces or longer railway appears, because obstacles only take
// solutions away and a laid piece is one the stored solution lays.
TightenResult Tighten(const game::TubeLevel& level, const TightenOptions& options);

}  // namespace tools
