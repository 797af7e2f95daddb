// The solver of the rules core, as the game and the editor ask it.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/rules/level_board.hpp"
#include "game/rules/solver.hpp"

namespace game::rules {
namespace {

InventoryDto Piece(TubeType type, int x, int y, int rotate) {
    return {type, {x, y}, rotate, TubeProjectionType::SIMPLE};
}

// Start end at (1,5) facing right, the finish's left end at (4,5): a gap of two cells.
TubeLevel Corridor(std::vector<InventoryDto> inventory) {
    TubeLevel level;
    level.stations = {{StationType::SIMPLE, {0, 5}, 0}, {StationType::SIMPLE, {4, 5}, 0}};
    level.inventory = std::move(inventory);
    return level;
}

TEST(RulesSolver, ListsEveryLayoutUpToTheNumberAskedFor) {
    const TubeLevel level =
        Corridor({Piece(TubeType::LINE1, 2, 5, 0), Piece(TubeType::LINE1, 3, 5, 0),
                  Piece(TubeType::LINE2, 2, 5, 0)});
    const LevelBoard board = LevelBoard::FromLevel(level);
    SolverOptions options;
    options.layouts = 10;
    const SolveReport report = Solve(board, options);
    ASSERT_EQ(report.routes, 2u);
    ASSERT_EQ(report.layouts.size(), 2u);
    std::set<std::vector<Placement>> distinct;
    for (const auto& layout : report.layouts) {
        EXPECT_TRUE(CheckRoute(board, layout).solved);
        auto sorted = layout;
        std::sort(sorted.begin(), sorted.end());
        distinct.insert(sorted);
    }
    EXPECT_EQ(distinct.size(), 2u);

    options.layouts = 1;
    EXPECT_EQ(Solve(level, options).layouts.size(), 1u);
    EXPECT_TRUE(Solve(level).layouts.empty());
}

TEST(RulesSolver, TheCancelHookStopsTheSearch) {
    const TubeLevel level = Corridor({Piece(TubeType::LINE2, 2, 5, 0)});
    SolverOptions options;
    int asked = 0;
    options.cancel = [&] {
        ++asked;
        return true;
    };
    const SolveReport cancelled = Solve(level, options);
    EXPECT_GT(asked, 0);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(cancelled.complete);

    options.cancel = [] { return false; };
    const SolveReport full = Solve(level, options);
    EXPECT_FALSE(full.cancelled);
    EXPECT_TRUE(full.complete);
    EXPECT_TRUE(full.solvable);
    EXPECT_EQ(full.minPieces, 1);
}

TEST(RulesSolver, ALonePortalLeadsNowhere) {
    // The start faces a lone portal; the finish stands elsewhere and a straight would not
    // reach it either.
    TubeLevel level = Corridor({});
    level.portals = {{{2, 5}, 3}};
    const SolveReport report = Solve(level);
    EXPECT_TRUE(report.problem.empty());
    EXPECT_FALSE(report.solvable);
}

}  // namespace
}  // namespace game::rules
