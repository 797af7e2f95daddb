#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/enum_text.hpp"
#include "game/rules/vector_int.hpp"

namespace game {

// The side of a cell a connector leads out through, or the portal link.
enum class Direction : std::int32_t { DOWN = 0, RIGHT = 1, UP = 2, LEFT = 3, PORTAL = 4 };

struct DirectionExtension {
    static constexpr std::array<EnumName<Direction>, 5> kNames{{
        {Direction::DOWN, "DOWN"},
        {Direction::RIGHT, "RIGHT"},
        {Direction::UP, "UP"},
        {Direction::LEFT, "LEFT"},
        {Direction::PORTAL, "PORTAL"},
    }};

    // The unit step out of the cell; (0, 0) for the portal link.
    static Vector2Int GetVector(Direction tuneType);
    static Direction Invert(Direction tuneType);
    // 1 to 4 for the compass directions, 0 for PORTAL.
    static std::int32_t GetIntValue(Direction tuneType);
    // The direction after `rotate` quarter turns counter-clockwise. A negative remainder
    // fails: callers turn by 0 to 3 or by positive counts.
    static Direction Rotate(Direction tuneType, std::int32_t rotate);

    static bool IsDefined(std::int32_t code) { return EnumHasCode(kNames, code); }
    static std::string ToString(Direction value) { return EnumToString(kNames, value); }
    static std::optional<Direction> Parse(std::string_view name) {
        return EnumFromName(kNames, name);
    }
};

}  // namespace game
