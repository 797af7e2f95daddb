#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/level/tube_level.hpp"
#include "tools/solver/solver.hpp"

namespace tools {

// The rules a shipped level keeps, and the ramp a package's levels climb. Each fault is one
// line naming the level and the figure.

// The search the sweep, the table and the tightener judge a level by.
SolverOptions RuleOptions();

// Laid pieces (STATIC) may hold at most this share of a level's route cells.
double LaidShareAtMost(const std::string& package);

// The rules of one level on their own:
// - solvable by a complete search, solved by its stored solution, every solution needs the
//   whole inventory and the stored railway is the longest (it pays the reward);
// - outside the tutorial exactly one railway;
// - every laid piece protects the level from another railway (handed back to the player,
//   the level would have more than one), touches no station and no portal's track end, and
//   the laid pieces hold at most their share of the route's cells.
std::vector<std::string> LevelFaults(const std::string& name, const game::TubeLevel& level,
                                     const SolveReport& report);

// The cells in front of the stations' ends and the portals' track ends: no laid piece may
// stand there (it would read as part of the station, and hand the player the way in).
std::vector<game::Vector2Int> ThresholdCells(const game::TubeLevel& level);
// The first cell of a piece that stands on one of them, if any.
std::optional<game::Vector2Int> AtThreshold(const game::TubeLevel& level,
                                            const game::InventoryDto& piece);

// How a package's difficulty climbs, level by level in play order.
struct Ramp {
    double rankCorrelation = 0;  // Spearman's, of level number and difficulty
    double slope = 0;            // the least-squares trend, bits per level
    double intercept = 0;
    std::vector<int> rests;    // levels at least 1 bit under the trend (from the fourth on)
    std::vector<int> hardest;  // the three hardest levels, hardest first
    double largestStep = 0;    // the largest rise from one level to the next
    int largestStepAt = 0;     // the level that rises by it

    double Trend(int level) const { return intercept + slope * level; }
};

Ramp RampOf(const std::vector<double>& bits);

// The ramp's rules, for a package played in order (bits and decisions by level number):
// rank correlation at least 0.8, a rest 1 to 2 bits under the trend every 4 to 6 levels,
// no rise above 3 bits, the last level among the three hardest, and a real decision in
// every level from the fourth on; the package open from the start begins gently.
std::vector<std::string> RampFaults(const std::string& package, const std::vector<double>& bits,
                                    const std::vector<std::int32_t>& decisions);

}  // namespace tools
