// The player's solvability check on every shipped level: partly laid solutions can be
// completed, a spoiled one cannot, and what it says to lift leaves a completable board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/rules/solvable.hpp"
#include "game/rules/solver.hpp"
#include "shipped_levels.hpp"

namespace game::rules {
namespace {

struct Shipped {
    std::string name;
    LevelBoard board;
};

std::vector<Shipped> ShippedBoards() {
    std::vector<Shipped> out;
    for (const tools::testing::ShippedLevel& shipped : tools::testing::ShippedLevels()) {
        out.push_back({shipped.name, LevelBoard::FromLevel(shipped.level)});
    }
    return out;
}

// The piece turned a quarter.
Placement Spoiled(Placement p) {
    p.rotate = (p.rotate + 1) % 4;
    return p;
}

TEST(RulesSolvableShipped, PartlyLaidSolutionsCanBeCompletedAndASpoiledOneCannot) {
    const auto levels = ShippedBoards();
    ASSERT_GT(levels.size(), 100u);
    for (const Shipped& shipped : levels) {
        const std::vector<Placement>& solution = shipped.board.storedSolution;
        ASSERT_FALSE(solution.empty()) << shipped.name;
        for (const std::size_t n : {std::size_t{0}, solution.size() / 2, solution.size()}) {
            const SolvableAnswer answer =
                CheckSolvable(shipped.board, std::span(solution).first(n));
            EXPECT_EQ(answer.verdict, SolvableVerdict::Solvable) << shipped.name << " " << n;
        }
        // The whole solution with one piece turned: when that is no solution, the check says
        // so and names one piece to lift, after which the board can be completed again.
        std::vector<Placement> laid = solution;
        laid.back() = Spoiled(laid.back());
        SolvableOptions options;
        options.wantLift = true;
        const SolvableAnswer answer = CheckSolvable(shipped.board, laid, options);
        ASSERT_NE(answer.verdict, SolvableVerdict::CantTell) << shipped.name;
        if (answer.verdict == SolvableVerdict::Solvable) {
            continue;  // a corner or straight that lies alike turned
        }
        EXPECT_EQ(answer.lift.size(), 1u) << shipped.name;
        std::vector<Placement> left;
        for (std::size_t i = 0; i < laid.size(); ++i) {
            if (std::find(answer.lift.begin(), answer.lift.end(), i) == answer.lift.end()) {
                left.push_back(laid[i]);
            }
        }
        EXPECT_EQ(CheckSolvable(shipped.board, left).verdict, SolvableVerdict::Solvable)
            << shipped.name;
    }
}

// Read from the level's play state, the question is the one the level file asks: the board
// as the level started and the pieces laid (one in the hand left out), the answer alike.
TEST(RulesSolvableShipped, TheQuestionReadFromThePlayIsTheLevelsOwn) {
    for (const tools::testing::ShippedLevel& shipped : tools::testing::ShippedLevels()) {
        const LevelBoard file = LevelBoard::FromLevel(shipped.level);
        const std::vector<Placement>& solution = file.storedSolution;
        Play play = Play::FromLevel(shipped.level);
        std::vector<Placement> laid;
        for (std::size_t i = 0; i < solution.size(); ++i) {
            const Placement& p = solution[i];
            const ObjectId id = play.Hold(p.type, {5, -1}, p.rotate);
            if (i == solution.size() / 2) {
                play.Drag(id, p.cell);  // still in the hand
                continue;
            }
            // Every third piece turned a quarter: a spoiled board among them.
            const Placement as = i % 3 == 2 ? Spoiled(p) : p;
            play.Move(id, as.cell);
            for (std::int32_t k = p.rotate; k != as.rotate; k = (k + 1) % 4) {
                play.Turn(id);
            }
            laid.push_back(as);
        }
        const PlayQuestion question = QuestionOf(play);
        EXPECT_EQ(question.laid, laid) << shipped.name;
        EXPECT_EQ(question.pieces.size(), laid.size()) << shipped.name;
        EXPECT_EQ(question.board.ground, file.ground) << shipped.name;
        EXPECT_EQ(question.board.inventory, file.inventory) << shipped.name;
        EXPECT_EQ(question.board.levelPieces.size(), file.levelPieces.size()) << shipped.name;
        const std::span<const Placement> half = std::span(laid).first(laid.size() / 2);
        EXPECT_EQ(CheckSolvable(question.board, half).verdict, CheckSolvable(file, half).verdict)
            << shipped.name;
        EXPECT_EQ(CheckSolvable(question.board, laid).verdict, CheckSolvable(file, laid).verdict)
            << shipped.name;
    }
}

// Stopped after every few hundred states and gone on with each time, the search ends as it
// ends run at once: the same report, the same answer.
TEST(RulesSolvableShipped, ASearchStoppedAtEverySliceEndsAsOneRunAtOnce) {
    const std::function<bool()> always = [] { return true; };
    int stops = 0;
    for (const Shipped& shipped : ShippedBoards()) {
        SolverOptions options;
        options.cap = 8;
        options.layouts = 8;
        options.railways = 0;
        const SolveReport once = Solve(shipped.board, options);
        ResumableSolve sliced(shipped.board, options);
        int runs = 1;
        while (!sliced.Run(always)) {
            ++runs;
        }
        stops += runs - 1;
        const SolveReport& report = sliced.Report();
        EXPECT_EQ(report.solvable, once.solvable) << shipped.name;
        EXPECT_EQ(report.complete, once.complete) << shipped.name;
        EXPECT_EQ(report.states, once.states) << shipped.name;
        EXPECT_EQ(report.solutions, once.solutions) << shipped.name;
        EXPECT_EQ(report.minPieces, once.minPieces) << shipped.name;
        EXPECT_EQ(report.maxLength, once.maxLength) << shipped.name;
        EXPECT_EQ(report.layouts, once.layouts) << shipped.name;

        std::vector<Placement> laid = shipped.board.storedSolution;
        laid.front() = Spoiled(laid.front());
        SolvableOptions check;
        check.wantLift = true;
        const SolvableAnswer whole = CheckSolvable(shipped.board, laid, check);
        SolvableCheck slices(shipped.board, laid, check);
        while (!slices.Run(always)) {
        }
        EXPECT_EQ(slices.Answer().verdict, whole.verdict) << shipped.name;
        EXPECT_EQ(slices.Answer().lift, whole.lift) << shipped.name;
        EXPECT_EQ(slices.Answer().states, whole.states) << shipped.name;
    }
    EXPECT_GT(stops, 0);
}

// On a budget far too small the check cannot tell about some boards, and about none does it
// say anything but what the full search says.
TEST(RulesSolvableShipped, OutOfBudgetItCannotTellButIsNeverWrong) {
    int untold = 0;
    for (const Shipped& shipped : ShippedBoards()) {
        const std::vector<Placement>& solution = shipped.board.storedSolution;
        std::vector<Placement> spoiled = solution;
        spoiled.front() = Spoiled(spoiled.front());
        const std::vector<Placement> last = {solution.back()};
        const std::vector<const std::vector<Placement>*> boards = {&spoiled, &last};
        for (const std::vector<Placement>* laid : boards) {
            SolvableOptions tight;
            tight.maxStates = 20;
            const SolvableVerdict quick = CheckSolvable(shipped.board, *laid, tight).verdict;
            const SolvableVerdict full = CheckSolvable(shipped.board, *laid).verdict;
            ASSERT_NE(full, SolvableVerdict::CantTell) << shipped.name;
            if (quick == SolvableVerdict::CantTell) {
                ++untold;
            } else {
                EXPECT_EQ(quick, full) << shipped.name;
            }
        }
    }
    EXPECT_GT(untold, 0);
}

}  // namespace
}  // namespace game::rules
