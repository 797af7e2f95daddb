#pragma once

#include "engine/di/object_template.hpp"

namespace game {

// Obstacles, one cell each.
engine::ObjectTemplate MakeRockPrefab();
engine::ObjectTemplate MakeStonePrefab();
engine::ObjectTemplate MakeTreePrefab();

}  // namespace game
