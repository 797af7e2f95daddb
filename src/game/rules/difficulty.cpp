/*
 * Rates a level by the placements a search needs from the start and from each finish end.
 * FromTheFinish makes one turned board per finish end, DifficultyOf solves them and combines the
 * counts with the report from the start. A level that is unsolvable or not fully searched comes
 * back with measured false.
 */
#include "game/rules/difficulty.hpp"

#include <algorithm>
#include <cmath>

namespace game::rules {

std::vector<LevelBoard> FromTheFinish(const LevelBoard& board) {
    std::vector<LevelBoard> out;
    // Without a start there is no end to aim for, so the list is empty, as it also is for a board
    // without finish ends.
    if (!board.start) {
        return out;
    }
    for (const End& end : board.finish) {
        LevelBoard turned = board;
        turned.start = end;
        turned.finish = {*board.start};
        out.push_back(std::move(turned));
    }
    return out;
}

Difficulty DifficultyOf(const LevelBoard& board, const SolveReport& fromStart,
                        const SolverOptions& options) {
    Difficulty difficulty;
    if (!fromStart.problem.empty() || !fromStart.solvable) {
        return difficulty;
    }
    SolverOptions search = options;
    search.railways = 0;
    search.layouts = 0;
    bool complete = fromStart.complete;
    // The player picks a finish end at random: a wrong one costs what it takes to find it
    // leads nowhere (nothing when it faces a wall), before the first right one with chance
    // 1 / (right + 1).
    double wrong = 0;
    double right = 0;
    int rightEnds = 0;
    for (const LevelBoard& turned : FromTheFinish(board)) {
        const SolveReport report = Solve(turned, search);
        // One unfinished or faulty search is enough to leave the whole level unmeasured.
        complete = complete && report.complete && report.problem.empty();
        if (report.solvable) {
            right += report.placements;
            ++rightEnds;
        } else {
            wrong += report.placements;
        }
    }
    // This also guards the division by rightEnds below.
    if (rightEnds == 0 || !complete) {
        return difficulty;
    }
    difficulty.measured = true;
    difficulty.fromStart = fromStart.placements;
    // With right ends costing 10 and 14 and one wrong end costing 6, this gives 6 / 3 + 24 / 2 =
    // 14.
    difficulty.fromFinish = wrong / (rightEnds + 1) + right / rightEnds;
    // Raising each count to at least 1 keeps the logarithm from going below zero. Counts of 8 and
    // 32 give (3 + 5) / 2 = 4 bits.
    difficulty.bits = (std::log2(std::max(1.0, difficulty.fromStart)) +
                       std::log2(std::max(1.0, difficulty.fromFinish))) /
                      2;
    difficulty.decisions = fromStart.decisions;
    return difficulty;
}

Difficulty DifficultyOf(const LevelBoard& board, const SolverOptions& options) {
    SolverOptions search = options;
    search.railways = 0;
    search.layouts = 0;
    return DifficultyOf(board, Solve(board, search), options);
}

}  // namespace game::rules
