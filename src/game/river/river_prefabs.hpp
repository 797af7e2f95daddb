#pragma once

#include "engine/di/object_template.hpp"

namespace game {

// River tiles, one cell each: straight and corner.
engine::ObjectTemplate MakeRiverPrefab();
engine::ObjectTemplate MakeRiverAngelPrefab();

}  // namespace game
