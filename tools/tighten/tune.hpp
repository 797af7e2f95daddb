#pragma once

#include <cstdint>

#include "game/rules/level/tube_level.hpp"
#include "tools/solver/solver.hpp"

namespace tools {

// How a level's difficulty is brought to a figure.
struct TuneOptions {
    double targetBits = 0;
    double tolerance = 0.3;    // close enough
    std::int32_t rounds = 40;  // obstacles taken away or added at most
    // No change takes the real decisions below this (unless the level has fewer already).
    std::int32_t leastDecisions = 0;
};

struct TuneResult {
    game::TubeLevel level;  // as tuned (the input when nothing was done)
    Difficulty before;
    Difficulty after;
    std::int32_t removed = 0;  // obstacles taken away or moved
    std::int32_t added = 0;    // obstacles added
    bool reached = false;      // within the tolerance of the target
};

// Brings a level's difficulty towards the target by obstacles alone, keeping every rule of a
// shipped level and its one railway: each round takes away the obstacle (to make it harder:
// more ground where a wrong turn looks possible) or adds the one beside the route (to make it
// easier: a wrong turn refuted at once) whose difficulty lands nearest the target, while that
// comes nearer; when every obstacle left is needed, one is moved (the railway it kept off cut
// by obstacles elsewhere). Repeatable: among equals the first obstacle in the file, the
// lowest cell.
TuneResult Tune(const game::TubeLevel& level, const TuneOptions& options);

}  // namespace tools
