#pragma once

// The solver lives in the game's rules core; the level tools use it from there.
#include "game/rules/difficulty.hpp"
#include "game/rules/solver.hpp"
#include "tools/solver/board_model.hpp"

namespace tools {

using game::rules::Difficulty;
using game::rules::DifficultyOf;
using game::rules::Solve;
using game::rules::SolveReport;
using game::rules::SolverOptions;

}  // namespace tools
