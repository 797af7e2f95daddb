#pragma once

#include "engine/di/object_template.hpp"
#include "game/rules/obstacle_kinds.hpp"

namespace game {

// An obstacle of one cell, as its kind's row names it and its picture.
engine::ObjectTemplate MakeObstaclePrefab(StoneType type);

}  // namespace game
