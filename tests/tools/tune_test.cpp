#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "tools/generator/generator.hpp"
#include "tools/solver/level_rules.hpp"
#include "tools/tighten/tighten.hpp"
#include "tools/tighten/tune.hpp"

namespace tools {
namespace {

// A generated level with obstacles on every free cell beside its route: each one shuts a
// wrong turn at once, and none is needed for the one railway.
game::TubeLevel Generated() {
    GeneratorKnobs knobs;
    knobs.pieces = 10;
    knobs.density = 0.05;
    knobs.maxRailways = 1;
    return GenerateLevels(knobs, 1, 1, 400).at(0).level;
}

game::TubeLevel Cluttered() {
    game::TubeLevel level = Generated();
    const BoardModel board = BoardModel::FromLevel(level);
    std::array<bool, kCells> route{};
    for (const Placement& p : board.storedSolution) {
        for (const game::Vector2Int c : PieceGeometry::FromGame().Piece(p.type, p.rotate).cells) {
            route[CellIndex({c.x + p.cell.x, c.y + p.cell.y})] = true;
        }
    }
    // The cells in front of the stations, kept in one vector: iterators of separate copies
    // must not be compared.
    const std::vector<game::Vector2Int> thresholds = ThresholdCells(level);
    for (std::int32_t i = 0; i < kCells; ++i) {
        const game::Vector2Int c = CellAt(i);
        bool beside = false;
        for (const game::Vector2Int d : {game::Vector2Int{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const game::Vector2Int n{c.x + d.x, c.y + d.y};
            beside = beside || (OnBoard(n) && route[CellIndex(n)]);
        }
        if (beside && !route[i] && board.ground[i] == Ground::Free &&
            std::find(thresholds.begin(), thresholds.end(), c) == thresholds.end()) {
            level = WithStone(level, c);
        }
    }
    return level;
}

Difficulty Measure(const game::TubeLevel& level) {
    return DifficultyOf(BoardModel::FromLevel(level));
}

TEST(Tune, TakingAwayObstaclesNoRailwayNeedsMakesALevelHarder) {
    const game::TubeLevel level = Cluttered();
    TuneOptions harder;
    harder.targetBits = 20;
    const TuneResult result = Tune(level, harder);
    EXPECT_FALSE(result.reached);
    EXPECT_GT(result.removed, 0);
    EXPECT_EQ(result.added, 0);
    EXPECT_GT(result.after.bits, result.before.bits);
    EXPECT_LT(result.level.stones.size(), level.stones.size());
    // The rock that keeps column 2 shut stays, and every rule of a shipped level holds.
    const SolveReport report = Solve(BoardModel::FromLevel(result.level));
    EXPECT_EQ(report.railways, 1u);
    EXPECT_TRUE(BrokenRule(result.level, report).empty()) << BrokenRule(result.level, report);
    EXPECT_DOUBLE_EQ(Measure(result.level).bits, result.after.bits);
}

TEST(Tune, ObstaclesBesideTheRouteMakeALevelEasierAndATargetIsMet) {
    TuneOptions harder;
    harder.targetBits = 20;
    const game::TubeLevel open = Generated();
    TuneOptions easier;
    easier.targetBits = 0.1;
    const TuneResult result = Tune(open, easier);
    EXPECT_GT(result.added, 0);
    EXPECT_LT(result.after.bits, result.before.bits);
    EXPECT_TRUE(BrokenRule(result.level, Solve(BoardModel::FromLevel(result.level))).empty());
    const BoardModel board = BoardModel::FromLevel(result.level);
    EXPECT_TRUE(CheckRoute(board, board.storedSolution).solved);

    // Asked for what it already has, a level is left as it is.
    TuneOptions same;
    same.targetBits = result.before.bits;
    const TuneResult kept = Tune(open, same);
    EXPECT_TRUE(kept.reached);
    EXPECT_EQ(kept.level, open);
}

TEST(Tune, ALevelThatBreaksARuleIsLeftAsItIs) {
    game::TubeLevel loose;  // straight on or round: two railways
    loose.stations = {{game::StationType::SIMPLE, {0, 5}, 0},
                      {game::StationType::SIMPLE, {4, 7}, 0}};
    loose.inventory = {{game::TubeType::LINE1, {2, 5}, 0, game::TubeProjectionType::SIMPLE},
                       {game::TubeType::ANGEL, {3, 5}, 3, game::TubeProjectionType::SIMPLE},
                       {game::TubeType::LINE1, {3, 6}, 1, game::TubeProjectionType::SIMPLE},
                       {game::TubeType::ANGEL, {3, 7}, 1, game::TubeProjectionType::SIMPLE}};
    TuneOptions options;
    options.targetBits = 1;
    const TuneResult result = Tune(loose, options);
    EXPECT_FALSE(result.reached);
    EXPECT_EQ(result.level, loose);
}

}  // namespace
}  // namespace tools
