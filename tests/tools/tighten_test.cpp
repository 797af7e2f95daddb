#include <gtest/gtest.h>

#include <algorithm>

#include "tools/generator/generator.hpp"
#include "tools/solver/board_model.hpp"
#include "tools/tighten/tighten.hpp"

namespace tools {
namespace {

using game::TubeProjectionType;
using game::TubeType;

game::InventoryDto Piece(TubeType type, int x, int y, int rotate) {
    return {type, {x, y}, rotate, TubeProjectionType::SIMPLE};
}

// The start's end at (1,5) facing right, the finish's left end at (4,7): the route climbs two
// rows, either up column 3 (the stored solution) or up column 2.
game::TubeLevel TwoWaysUp() {
    game::TubeLevel level;
    level.stations = {{game::StationType::SIMPLE, {0, 5}, 0},
                      {game::StationType::SIMPLE, {4, 7}, 0}};
    level.inventory = {Piece(TubeType::LINE1, 2, 5, 0), Piece(TubeType::ANGEL, 3, 5, 3),
                       Piece(TubeType::LINE1, 3, 6, 1), Piece(TubeType::ANGEL, 3, 7, 1)};
    return level;
}

// A straight gap of three cells walled in by rocks, for a LINE1 and a LINE2: two layouts on
// the same cells, one railway.
game::TubeLevel SwappedStraights() {
    game::TubeLevel level;
    level.stations = {{game::StationType::SIMPLE, {0, 5}, 0},
                      {game::StationType::SIMPLE, {5, 5}, 0}};
    level.inventory = {Piece(TubeType::LINE1, 2, 5, 0), Piece(TubeType::LINE2, 3, 5, 0)};
    for (int x = 1; x <= 5; ++x) {
        level.stones.push_back({game::StoneType::ROCK, {x, 4}});
        level.stones.push_back({game::StoneType::ROCK, {x, 6}});
    }
    return level;
}

void ExpectRulesKept(const TightenResult& result) {
    EXPECT_TRUE(BrokenRule(result.level, result.after).empty())
        << BrokenRule(result.level, result.after);
    const BoardModel board = BoardModel::FromLevel(result.level);
    EXPECT_TRUE(CheckRoute(board, board.storedSolution).solved);
}

TEST(Tighten, AnObstacleOnTheOtherColumnLeavesOneRailway) {
    const TightenResult result = Tighten(TwoWaysUp(), {});
    EXPECT_EQ(result.before.railways, 2u);
    EXPECT_EQ(result.after.railways, 1u);
    EXPECT_TRUE(result.tight) << result.problem;
    ASSERT_EQ(result.stones.size(), 1u);
    // Only cells the other railway takes and the stored one leaves free cut it off.
    const game::Vector2Int stone = result.stones.front();
    EXPECT_TRUE((stone == game::Vector2Int{2, 6} || stone == game::Vector2Int{2, 7}))
        << stone.x << "," << stone.y;
    EXPECT_TRUE(result.fixed.empty());
    ExpectRulesKept(result);
}

TEST(Tighten, SwappedStraightsAreOneRailwayAndNothingIsLaid) {
    const TightenResult result = Tighten(SwappedStraights(), {});
    EXPECT_TRUE(result.tight) << result.problem;
    EXPECT_EQ(result.after.routes, 2u);
    EXPECT_EQ(result.after.railways, 1u);
    EXPECT_TRUE(result.fixed.empty());
    EXPECT_TRUE(result.stones.empty());
    EXPECT_EQ(result.level, SwappedStraights());
}

TEST(Tighten, LaidFirstCutsTheOtherRailwayWithAPieceAwayFromTheStations) {
    TightenOptions laidFirst;
    laidFirst.laidFirst = true;
    const TightenResult result = Tighten(TwoWaysUp(), laidFirst);
    EXPECT_TRUE(result.tight) << result.problem;
    EXPECT_TRUE(result.stones.empty());
    // A piece up column 3; the LINE1 at (2,5) would do too, but it stands in front of the
    // start.
    ASSERT_EQ(result.fixed.size(), 1u);
    EXPECT_EQ(result.fixed.front().cell.x, 3);
    ExpectRulesKept(result);

    // Laid pieces beyond their share of the route are not tried: obstacles it is.
    laidFirst.laidShare = 0.2;
    const TightenResult stones = Tighten(TwoWaysUp(), laidFirst);
    EXPECT_TRUE(stones.tight) << stones.problem;
    EXPECT_TRUE(stones.fixed.empty());
    EXPECT_EQ(stones.stones.size(), 1u);
}

TEST(Tighten, ALaidPieceThatProtectsNoRailwayIsHandedBack) {
    game::TubeLevel level = TwoWaysUp();
    level.stones = {{game::StoneType::ROCK, {2, 6}}};
    level.inventory[2].projection = TubeProjectionType::STATIC;
    const TightenResult result = Tighten(level, {});
    EXPECT_TRUE(result.tight) << result.problem;
    ASSERT_EQ(result.handedBack.size(), 1u);
    EXPECT_EQ(result.handedBack.front().cell, (game::Vector2Int{3, 6}));
    EXPECT_EQ(result.level.inventory[2].projection, TubeProjectionType::SIMPLE);
    ExpectRulesKept(result);

    TightenOptions keep;
    keep.handBack = false;
    EXPECT_EQ(Tighten(level, keep).level, level);

    // Without the rock the laid piece is what keeps the railway one: it stays.
    level.stones.clear();
    const TightenResult needed = Tighten(level, {});
    EXPECT_TRUE(needed.handedBack.empty());
    EXPECT_EQ(needed.level, level);
}

TEST(Tighten, ALevelWithinTheLimitIsLeftAsItIs) {
    TightenOptions two;
    two.maxRailways = 2;
    const TightenResult result = Tighten(TwoWaysUp(), two);
    EXPECT_TRUE(result.tight);
    EXPECT_EQ(result.level, TwoWaysUp());
    EXPECT_TRUE(result.stones.empty());
}

TEST(Tighten, AShortcutIsBlockedBeforeTheRailwaysAreCounted) {
    // The stored route climbs from the start, runs along row 8 and comes down into the
    // finish's far end; its LINE2 alone would join the start to the finish's near end.
    game::TubeLevel level;
    level.stations = {{game::StationType::SIMPLE, {0, 5}, 0},
                      {game::StationType::SIMPLE, {4, 5}, 0}};
    level.inventory = {Piece(TubeType::ANGEL, 2, 5, 3), Piece(TubeType::LINE2, 2, 6, 1),
                       Piece(TubeType::ANGEL, 2, 8, 1), Piece(TubeType::LINE3, 3, 8, 0),
                       Piece(TubeType::ANGEL, 6, 8, 0), Piece(TubeType::LINE2, 6, 6, 1),
                       Piece(TubeType::ANGEL, 6, 5, 3)};
    const TightenResult result = Tighten(level, {});
    EXPECT_EQ(result.before.minPieces, 1);
    EXPECT_TRUE(result.tight) << result.problem;
    EXPECT_EQ(result.after.railways, 1u);
    EXPECT_NE(std::find(result.stones.begin(), result.stones.end(), game::Vector2Int{3, 5}),
              result.stones.end());
    ExpectRulesKept(result);
}

TEST(Tighten, TheGeneratorBlocksOtherRailwaysUpToItsKnob) {
    GeneratorKnobs knobs;
    knobs.pieces = 8;
    knobs.density = 0.15;
    knobs.maxRailways = 1;
    const auto kept = GenerateLevels(knobs, 1, 2, 200);
    ASSERT_EQ(kept.size(), 2u);
    for (const GeneratedLevel& g : kept) {
        EXPECT_EQ(g.report.railways, 1u);
        EXPECT_TRUE(BrokenRule(g.level, g.report).empty()) << BrokenRule(g.level, g.report);
        // No fixed pieces unless the knob allows them.
        EXPECT_TRUE(BoardModel::FromLevel(g.level).levelPieces.empty());
        const auto again = GenerateLevel(knobs, g.seed);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->level, g.level);
    }
}

}  // namespace
}  // namespace tools
