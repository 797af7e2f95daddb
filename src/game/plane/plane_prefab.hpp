#pragma once

#include "engine/di/object_template.hpp"

namespace game {

// "PlanePrefab": the grass field under the whole 9 x 12 board. Its origin stands at cell
// (4, 4); the picture is offset so that it covers the board's cells edge to edge.
engine::ObjectTemplate MakePlanePrefab();

}  // namespace game
