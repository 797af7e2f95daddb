// The player's solvability check: can the pieces laid so far still be completed?
#include <gtest/gtest.h>

#include <vector>

#include "game/rules/solvable.hpp"

namespace game::rules {
namespace {

InventoryDto Piece(TubeType type, int x, int y, int rotate) {
    return {type, {x, y}, rotate, TubeProjectionType::SIMPLE};
}

// Start end at (1,5) facing right, the finish's left end at (5,5): a gap of three cells,
// which a LINE1 and a LINE2 close in either order.
LevelBoard Corridor() {
    TubeLevel level;
    level.stations = {{StationType::SIMPLE, {0, 5}, 0}, {StationType::SIMPLE, {5, 5}, 0}};
    level.inventory = {Piece(TubeType::LINE1, 2, 5, 0), Piece(TubeType::LINE2, 3, 5, 0)};
    return LevelBoard::FromLevel(level);
}

TEST(RulesSolvable, TellsWhetherThePiecesLaidCanStillBeCompleted) {
    struct Case {
        const char* what;
        std::vector<Placement> laid;
        SolvableVerdict verdict;
        std::vector<std::size_t> lift;
    };
    const LevelBoard board = Corridor();
    const Case cases[] = {
        {"nothing laid", {}, SolvableVerdict::Solvable, {}},
        {"one piece of a solution", {{TubeType::LINE1, {2, 5}, 0}}, SolvableVerdict::Solvable, {}},
        {"the other order", {{TubeType::LINE2, {2, 5}, 0}}, SolvableVerdict::Solvable, {}},
        {"a straight turned the other way round lies the same",
         {{TubeType::LINE2, {3, 5}, 2}},
         SolvableVerdict::Solvable,
         {}},
        {"the whole solution",
         {{TubeType::LINE1, {4, 5}, 0}, {TubeType::LINE2, {2, 5}, 0}},
         SolvableVerdict::Solvable,
         {}},
        {"a piece beside the route",
         {{TubeType::LINE1, {2, 6}, 0}},
         SolvableVerdict::NotThisWay,
         {0}},
        {"a piece turned across the route",
         {{TubeType::LINE1, {2, 5}, 1}},
         SolvableVerdict::NotThisWay,
         {0}},
        {"a piece on the station's cells",
         {{TubeType::LINE1, {1, 5}, 0}},
         SolvableVerdict::NotThisWay,
         {0}},
        {"partly off the board", {{TubeType::LINE2, {8, 0}, 0}}, SolvableVerdict::NotThisWay, {0}},
        {"one right piece and one wrong: only the wrong one goes",
         {{TubeType::LINE1, {2, 5}, 0}, {TubeType::LINE2, {2, 7}, 1}},
         SolvableVerdict::NotThisWay,
         {1}},
        {"two pieces that each lie right, but not together",
         {{TubeType::LINE1, {2, 5}, 0}, {TubeType::LINE2, {2, 5}, 0}},
         SolvableVerdict::NotThisWay,
         {1}},
    };
    for (const Case& c : cases) {
        SolvableOptions options;
        options.wantLift = true;
        const SolvableAnswer answer = CheckSolvable(board, c.laid, options);
        EXPECT_EQ(answer.verdict, c.verdict) << c.what;
        EXPECT_EQ(answer.lift, c.lift) << c.what;
        EXPECT_TRUE(answer.liftFewest) << c.what;
    }
}

// Lifting what the check names always leaves a board that can be completed.
TEST(RulesSolvable, WhatItSaysToLiftLeavesACompletableBoard) {
    const LevelBoard board = Corridor();
    const std::vector<Placement> laid = {
        {TubeType::LINE2, {3, 5}, 1}, {TubeType::LINE1, {4, 5}, 0}, {TubeType::LINE1, {6, 6}, 0}};
    SolvableOptions options;
    options.wantLift = true;
    const SolvableAnswer answer = CheckSolvable(board, std::span(laid).first(2), options);
    ASSERT_EQ(answer.verdict, SolvableVerdict::NotThisWay);
    std::vector<Placement> left;
    for (std::size_t i = 0; i < 2; ++i) {
        if (std::find(answer.lift.begin(), answer.lift.end(), i) == answer.lift.end()) {
            left.push_back(laid[i]);
        }
    }
    EXPECT_EQ(answer.lift, (std::vector<std::size_t>{0}));
    EXPECT_EQ(CheckSolvable(board, left).verdict, SolvableVerdict::Solvable);
}

// Out of budget the check may only say it cannot tell: never a wrong answer. A search that
// finds a solution early, or cuts every way at once, has its answer whatever the budget.
// (A shipped board that runs out: rules_solvable_shipped_test.cpp.)
TEST(RulesSolvable, ABoardTheSearchCannotFinishAnswersCantTellNeverAWrongAnswer) {
    const LevelBoard board = Corridor();
    const std::vector<Placement> beside = {{TubeType::LINE1, {2, 6}, 0}};
    const std::vector<Placement> right = {{TubeType::LINE1, {2, 5}, 0}};
    for (const std::size_t budget : {1u, 2u, 3u, 5u, 10u, 100u, 100000u}) {
        SolvableOptions options;
        options.maxStates = budget;
        const SolvableVerdict wrong = CheckSolvable(board, beside, options).verdict;
        EXPECT_NE(wrong, SolvableVerdict::Solvable) << budget;
        EXPECT_NE(CheckSolvable(board, right, options).verdict, SolvableVerdict::NotThisWay)
            << budget;
    }
    SolvableOptions cancelled;
    cancelled.cancel = [] { return true; };
    EXPECT_NE(CheckSolvable(board, beside, cancelled).verdict, SolvableVerdict::Solvable);
}

TEST(RulesSolvable, ALevelTheRulesCannotRunOnCannotBeCompleted) {
    TubeLevel level;
    level.stations = {{StationType::SIMPLE, {0, 5}, 0}};
    const SolvableAnswer answer = CheckSolvable(LevelBoard::FromLevel(level), {});
    EXPECT_EQ(answer.verdict, SolvableVerdict::NotThisWay);
}

}  // namespace
}  // namespace game::rules
