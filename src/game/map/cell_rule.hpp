#pragma once

#include <cstdint>

#include "engine/core/math.hpp"
#include "game/rules/vector_int.hpp"

namespace game {

// Rounds to the nearest whole number, a value exactly halfway going to the even one
// (2.5 -> 2, 3.5 -> 4, -0.5 -> 0). Values beyond the 32-bit range are held at its ends.
std::int32_t RoundHalfToEven(float value);

// The cell a world position stands in, by the board's cell rule.
Vector3Int GetVector(engine::Vec3 position);
Vector2Int GetVector2(engine::Vec3 position);

}  // namespace game
