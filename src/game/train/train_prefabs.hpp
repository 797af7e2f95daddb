#pragma once

#include "engine/di/object_template.hpp"

namespace game {

// "TrainPrefab" and "VagonPrefab": seen from above, facing +x at rotation 0, on one cell.
engine::ObjectTemplate MakeTrainPrefab();
engine::ObjectTemplate MakeVagonPrefab();

}  // namespace game
