#pragma once

#include "engine/di/object_template.hpp"

namespace game {

// A portal: track end facing DOWN, link PORTAL, both in its one cell.
engine::ObjectTemplate MakePortalPrefab();

}  // namespace game
