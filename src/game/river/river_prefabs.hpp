#pragma once

#include "engine/di/object_template.hpp"
#include "game/rules/obstacle_kinds.hpp"

namespace game {

// A river tile of one cell (straight or corner), as its kind's row names it and its picture.
engine::ObjectTemplate MakeRiverTilePrefab(RiverType type);

}  // namespace game
