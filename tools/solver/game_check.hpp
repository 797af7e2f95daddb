#pragma once

#include <span>

#include "game/rules/level/tube_level.hpp"
#include "tools/solver/board_model.hpp"

namespace tools {

// Lays a level and the given placements as game objects in a headless scene (the game's
// templates, occupancy map and placement verdicts) and runs the game's own route check
// (CheckerService::Solve) on them: the reference the pure rules are held against.
bool SolvedByGame(const game::TubeLevel& level, std::span<const Placement> placements);

}  // namespace tools
