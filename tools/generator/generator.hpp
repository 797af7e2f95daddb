#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/level/level_package.hpp"
#include "game/rules/level/tube_level.hpp"
#include "nlohmann/json.hpp"
#include "tools/solver/solver.hpp"

namespace tools {

// What a candidate level is made of. A kept level is remade exactly from its seed and these.
struct GeneratorKnobs {
    game::LevelPackage package = game::LevelPackage::SIMPLE;
    double density = 0.15;             // share of the free cells that obstacles take
    std::int32_t pieces = 8;           // pieces of the route the generator lays (inventory size)
    std::int32_t rivers = 0;           // streams from one board edge to another
    std::int32_t portals = 0;          // 0 or 2: a pair the route jumps through
    std::int32_t statics = 0;          // route pieces laid by the level
    std::int32_t bridges = 0;          // fewest bridges of the route (at least one per river)
    std::int32_t straights = 0;        // extra weight for going on straight: longer railways
    std::int32_t minPieces = -1;       // fewest pieces a solution may use; -1: the whole inventory
    std::uint64_t maxSolutions = 200;  // more distinct solutions than this is too loose
    std::uint64_t maxRailways = 0;     // most distinct railways; more are blocked off; 0: any
    std::int32_t maxFixed = 0;         // route pieces the blocking may lay as level pieces
    bool laidFirst = false;            // the blocking lays route pieces before it adds stones
    double laidShare = 0.25;           // laid pieces hold at most this share of the route
    std::int32_t barriers = 0;         // streams the route never crosses, parted by the portals
    bool doubleBack = false;           // the route leaves the second portal the way it came
    std::int32_t longestStraight = 4;  // the longest straight piece the route is cut into
    double targetBits = 0;             // difficulty the obstacles bring the level to; 0: any
    double tolerance = 0.5;            // bits off targetBits a kept level may be
    std::int32_t leastDecisions = 0;   // the tuning keeps at least these real decisions

    nlohmann::json ToJson() const;
    // Knobs as ToJson writes them; a missing knob keeps its default.
    static GeneratorKnobs FromJson(const nlohmann::json& json);
};

struct GeneratedLevel {
    std::uint32_t seed = 0;
    game::TubeLevel level;
    SolveReport report;
};

// One candidate from one seed: a route walked from a start station at an edge facing
// inwards (through a portal pair), rivers laid across it as streams that it crosses on
// bridges, obstacles in clusters around it, and stones added on the shortcuts the solver
// finds; the route cut into pieces is the inventory and the stored solution. Then, while the
// solver finds more than maxRailways railways, obstacles cut the other railways off as the level
// tightener does. Nothing when the seed gives no candidate that passes the solver: solvable,
// the stored solution a solution, at least minPieces pieces in every solution, at most
// maxSolutions solutions and maxRailways railways.
std::optional<GeneratedLevel> GenerateLevel(const GeneratorKnobs& knobs, std::uint32_t seed);

// The first count seeds from firstSeed on that give a kept level (at most maxSeeds tried).
std::vector<GeneratedLevel> GenerateLevels(const GeneratorKnobs& knobs, std::uint32_t firstSeed,
                                           std::int32_t count, std::int32_t maxSeeds);

}  // namespace tools
