/*
 * Turns world coordinates into whole cells, rounding each axis by the same rule.
 */
#include "game/map/cell_rule.hpp"

#include <cmath>
#include <limits>

namespace game {

std::int32_t RoundHalfToEven(float value) {
    // NaN would fail every comparison below and reach the integer cast, where the result is
    // undefined.
    if (std::isnan(value)) {
        return 0;
    }
    const double v = value;
    double rounded = std::floor(v);
    const double fraction = v - rounded;
    // fmod keeps the sign, so oddness is tested against 0: -2.5 floors to -3, the remainder is -1,
    // and the result is -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) {
        rounded += 1.0;
    }
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    // Clamping before the cast keeps it in range; infinities end here too.
    if (rounded <= kMin) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (rounded >= kMax) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(rounded);
}

Vector3Int GetVector(engine::Vec3 position) {
    return {RoundHalfToEven(position.x), RoundHalfToEven(position.y), RoundHalfToEven(position.z)};
}

Vector2Int GetVector2(engine::Vec3 position) {
    return {RoundHalfToEven(position.x), RoundHalfToEven(position.y)};
}

}  // namespace game
