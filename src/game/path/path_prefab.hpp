#pragma once

#include "engine/di/object_template.hpp"

namespace game {

// "pathPrefab": an empty carrier with a PathCreator; the points come from CreatePath.
engine::ObjectTemplate MakePathPrefab();

}  // namespace game
