#pragma once

#include <cstdint>
#include <vector>

#include "game/rules/level_board.hpp"
#include "game/rules/solver.hpp"

namespace game::rules {

// How hard a level is to solve, in bits: the player of SolveReport::placements, once laying
// from the start and once from the finish back to the start; the mean of the two base-2
// logarithms of the placements needed. A level laid without a wrong try has the logarithm
// of its piece count; each doubling of the tries adds a bit.
struct Difficulty {
    bool measured = false;       // solvable, and both searches ran to the end
    double fromStart = 0;        // placements expected laying from the start
    double fromFinish = 0;       // placements expected laying from the finish
    double bits = 0;             // mean of log2 of the two (each at least 1 placement)
    std::int32_t decisions = 0;  // real decisions along the solution from the start
};

// The level turned round: the route laid from one of the finish's ends back to the start's
// start end, one board per finish end. With more than one portal pair the jumps are not
// turned round (a portal leads to the first other portal either way).
std::vector<LevelBoard> FromTheFinish(const LevelBoard& board);

// The difficulty of a level whose search from the start is already known.
Difficulty DifficultyOf(const LevelBoard& board, const SolveReport& fromStart,
                        const SolverOptions& options = {});
Difficulty DifficultyOf(const LevelBoard& board, const SolverOptions& options = {});

}  // namespace game::rules
