#pragma once

#include "game/rules/vector_int.hpp"

namespace game {

struct Constants {
    // Where a piece taken out of the inventory, or a palette object, is made before it is placed.
    static constexpr Vector2Int CREATE_POSITION{5, 0};
};

}  // namespace game
