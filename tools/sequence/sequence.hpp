#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/level/tube_level.hpp"
#include "nlohmann/json.hpp"

namespace tools {

// A level that may go into a package.
struct Candidate {
    std::filesystem::path file;
    game::TubeLevel level;
    double bits = 0;
    std::int32_t decisions = 0;
    // How far obstacles could bring the difficulty, when the levels are to be tuned.
    double lowest = 0;
    double highest = 0;
    std::optional<nlohmann::json> made;  // seed and knobs, for a generated level
};

// The curve a package's levels are laid along.
struct SequenceOptions {
    std::int32_t count = 30;
    double from = 3;  // bits of the first level
    double to = 12;   // bits of the last
    std::int32_t firstRest = 5;
    std::int32_t restEvery = 5;
    double restDepth = 1.5;  // bits a rest sits under the line
};

// The difficulty each level is meant to have: a straight line from `from` to `to`, with a
// rest every restEvery levels from firstRest on (never the last level).
std::vector<double> Targets(const SequenceOptions& options);

// Which candidate each level gets: the assignment that lands nearest the targets in all
// (a level from the fourth on without a real decision counts as far off), each candidate
// used once. With tuned, a candidate is as near as its reach (lowest to highest) allows,
// and the less tuning it takes the better. Pinned candidates (by index) go where they are
// pinned. Empty when the pool is smaller than the package.
std::vector<std::size_t> Sequence(const std::vector<Candidate>& pool,
                                  const SequenceOptions& options,
                                  const std::vector<std::pair<std::int32_t, std::size_t>>& pinned,
                                  bool tuned = false);

}  // namespace tools
