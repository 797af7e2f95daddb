// Railways and the difficulty measure of the rules core's solver.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/rules/difficulty.hpp"
#include "game/rules/level_board.hpp"
#include "game/rules/solver.hpp"

namespace game::rules {
namespace {

InventoryDto Piece(TubeType type, int x, int y, int rotate,
                   TubeProjectionType role = TubeProjectionType::SIMPLE) {
    return {type, {x, y}, rotate, role};
}

// Start end at (1,5) facing right; the finish covers (x,5) and (x+1,5), its left end facing
// the gap.
TubeLevel Corridor(int finishX, std::vector<InventoryDto> inventory) {
    TubeLevel level;
    level.stations = {{StationType::SIMPLE, {0, 5}, 0}, {StationType::SIMPLE, {finishX, 5}, 0}};
    level.inventory = std::move(inventory);
    return level;
}

struct RailwayCase {
    const char* name;
    TubeLevel level;
    std::uint64_t layouts;
    std::uint64_t railways;
};

TEST(RulesRailways, LayoutsOfOneTrackAreOneRailway) {
    // Three cells of gap: a LINE2 and a LINE1 either way round.
    const TubeLevel swapped =
        Corridor(5, {Piece(TubeType::LINE2, 2, 5, 0), Piece(TubeType::LINE1, 4, 5, 0)});
    // One cell: a LINE1 or a bridge on plain ground lay the same track.
    TubeLevel bridgeOrStraight = Corridor(3, {Piece(TubeType::LINE1, 2, 5, 0)});
    bridgeOrStraight.inventory.push_back(Piece(TubeType::BRIDGE, 2, 5, 0));
    // Straight on, or up round by four corners (a rock closes the way down): two railways.
    TubeLevel around = Corridor(4, {Piece(TubeType::LINE2, 2, 5, 0)});
    around.stones = {{StoneType::ROCK, {2, 4}}};
    for (const auto& [x, y, r] : {std::tuple{2, 5, 3}, {2, 6, 2}, {3, 6, 3}, {3, 5, 2}}) {
        around.inventory.push_back(Piece(TubeType::ANGEL, x, y, r));
    }
    const RailwayCase cases[] = {
        {"two straights swapped", swapped, 2, 1},
        {"a bridge for a straight", bridgeOrStraight, 2, 1},
        {"straight on or round", around, 2, 2},
    };
    for (const RailwayCase& c : cases) {
        const SolveReport report = Solve(c.level);
        EXPECT_EQ(report.routes, c.layouts) << c.name;
        EXPECT_EQ(report.railways, c.railways) << c.name;
        EXPECT_TRUE(report.railwaysComplete) << c.name;
    }
}

TEST(RulesRailways, TheCountStopsAtItsCapAndSaysSo) {
    // An open board and a long inventory: far more railways than the cap.
    TubeLevel open = Corridor(7, {});
    for (int k = 0; k < 4; ++k) {
        open.inventory.push_back(Piece(TubeType::ANGEL, 0, 0, 0));
    }
    for (int k = 0; k < 6; ++k) {
        open.inventory.push_back(Piece(TubeType::LINE1, 0, 0, 0));
    }
    SolverOptions options;
    options.railways = 3;
    const SolveReport capped = Solve(open, options);
    EXPECT_EQ(capped.railways, 3u);
    EXPECT_FALSE(capped.railwaysComplete);
    options.railways = 1000;
    const SolveReport full = Solve(open, options);
    EXPECT_GT(full.railways, 3u);
    EXPECT_TRUE(full.railwaysComplete);

    options.railways = 0;
    EXPECT_EQ(Solve(open, options).railways, 0u);
}

TEST(RulesDifficulty, AForcedRouteCostsOnePlacementAPiece) {
    // Four cells of gap and two LINE2: nothing else fits anywhere (the finish's right end
    // has one cell before the board's edge, too short for a LINE2).
    const TubeLevel level =
        Corridor(6, {Piece(TubeType::LINE2, 2, 5, 0), Piece(TubeType::LINE2, 4, 5, 0)});
    const Difficulty d = DifficultyOf(LevelBoard::FromLevel(level));
    ASSERT_TRUE(d.measured);
    EXPECT_DOUBLE_EQ(d.fromStart, 2);
    EXPECT_DOUBLE_EQ(d.fromFinish, 2);
    EXPECT_DOUBLE_EQ(d.bits, 1);
    EXPECT_EQ(d.decisions, 0);
}

TEST(RulesDifficulty, WrongPiecesCostTheirTriesInRandomOrder) {
    // One cell of gap, a LINE1 and a corner. Laid at the gap the corner turns up or down into
    // a dead end the player sees at once: each costs 2 (laid, lifted) and comes before the
    // LINE1 with chance 1/2, so 2 + 1 placements from the start. From the finish the same at
    // its left end; its right end faces open board too far from the start for the two
    // pieces, which is plain before anything is laid, so trying it first costs nothing.
    const TubeLevel level =
        Corridor(3, {Piece(TubeType::LINE1, 2, 5, 0), Piece(TubeType::ANGEL, 9, 9, 0)});
    const LevelBoard board = LevelBoard::FromLevel(level);
    const Difficulty d = DifficultyOf(board);
    ASSERT_TRUE(d.measured);
    EXPECT_DOUBLE_EQ(d.fromStart, 3);
    EXPECT_DOUBLE_EQ(d.fromFinish, 3);
    EXPECT_DOUBLE_EQ(d.bits, std::log2(3.0));
    // Both wrong pieces are refuted at once: no real decision.
    EXPECT_EQ(d.decisions, 0);
    EXPECT_EQ(FromTheFinish(board).size(), 2u);
}

TEST(RulesDifficulty, AWrongTurnThatLooksPossibleIsARealDecision) {
    // Three cells of gap to a finish at (5,5). Turning up at (2,5) with the corners reaches
    // open ground and takes more tries to rule out than a glance.
    TubeLevel level = Corridor(5, {Piece(TubeType::LINE3, 2, 5, 0)});
    level.inventory.push_back(Piece(TubeType::ANGEL, 9, 9, 0));
    level.inventory.push_back(Piece(TubeType::ANGEL, 9, 9, 0));
    const SolveReport report = Solve(level);
    ASSERT_TRUE(report.solvable);
    EXPECT_EQ(report.decisions, 1);
    EXPECT_GT(report.placements, 1);
}

TEST(RulesDifficulty, AnUnsolvableLevelHasNoDifficulty) {
    const TubeLevel level = Corridor(5, {Piece(TubeType::LINE1, 2, 5, 0)});
    EXPECT_FALSE(DifficultyOf(LevelBoard::FromLevel(level)).measured);
}

}  // namespace
}  // namespace game::rules
