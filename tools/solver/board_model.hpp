#pragma once

// The level tools read a level through the game's rules core.
#include "game/rules/level_board.hpp"
#include "tools/solver/piece_geometry.hpp"

namespace tools {

using game::rules::CellAt;
using game::rules::CellIndex;
using game::rules::CheckRoute;
using game::rules::FixedPiece;
using game::rules::FixedPortal;
using game::rules::Ground;
using game::rules::kCells;
using game::rules::kColumns;
using game::rules::kRows;
using game::rules::OnBoard;
using game::rules::Placement;
using game::rules::RailwayLength;
using game::rules::RouteVerdict;
using BoardModel = game::rules::LevelBoard;

}  // namespace tools
