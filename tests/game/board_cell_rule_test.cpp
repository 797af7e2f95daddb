/*
 * Pins how a world coordinate becomes a board cell: halves go to the even neighbour, and values
 * too large for 32 bits stop at the type's limits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/map/cell_rule.hpp"

namespace game {
namespace {

TEST(BoardCellRule, RoundsHalvesToEven) {
    const std::pair<float, std::int32_t> table[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {0.49f, 0},
        {0.51f, 1},
        {-0.51f, -1},
        {7.0f, 7},
        {8.4999f, 8},
        {11.5f, 12},
        {-0.0f, 0},
        {1e12f, std::numeric_limits<std::int32_t>::max()},
        {-1e12f, std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& [value, expected] : table) {
        EXPECT_EQ(RoundHalfToEven(value), expected) << value;
    }
}

// Axes round separately, so 2.5 goes down to 2 while 3.5 goes up to 4; the two-axis form drops z.
TEST(BoardCellRule, CellOfAWorldPosition) {
    EXPECT_EQ(GetVector({2.5f, 3.5f, -1.0f}), (Vector3Int{2, 4, -1}));
    EXPECT_EQ(GetVector({-0.5f, 0.5f, 0.0f}), (Vector3Int{0, 0, 0}));
    EXPECT_EQ(GetVector({4.0f, 10.6f, 4.5f}), (Vector3Int{4, 11, 4}));
    EXPECT_EQ(GetVector2({2.5f, 3.5f, -1.0f}), (Vector2Int{2, 4}));
}

}  // namespace
}  // namespace game
