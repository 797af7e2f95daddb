#pragma once

#include <cstdint>
#include <string>

namespace game {

// A cell or a unit step on the board, in whole cells.
struct Vector2Int {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr bool operator==(const Vector2Int&) const = default;
    constexpr Vector2Int operator-() const { return {-x, -y}; }
    std::string ToString() const {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
};

// A cell with its depth, as board objects and cell markers report it.
struct Vector3Int {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    constexpr bool operator==(const Vector3Int&) const = default;
    constexpr Vector2Int xy() const { return {x, y}; }
    std::string ToString() const {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
    }
};

}  // namespace game
