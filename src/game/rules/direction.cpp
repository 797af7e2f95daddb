/*
 * Checks direction values and turns, inverts or converts them. GetVector, Invert and Rotate pass
 * through CheckedCode first, so an undefined value throws before it reaches the shape table or the
 * arithmetic. GetIntValue relies on its switch for the same purpose.
 */
#include "game/rules/direction.hpp"

#include <stdexcept>
#include <string>

#include "game/rules/shape_table.hpp"

namespace game {
namespace {

std::int32_t CheckedCode(Direction tuneType) {
    const auto code = static_cast<std::int32_t>(tuneType);
    if (!DirectionExtension::IsDefined(code)) {
        ThrowTuneTypeOutOfRange(code);
    }
    return code;
}

}  // namespace

Vector2Int DirectionExtension::GetVector(Direction tuneType) {
    CheckedCode(tuneType);
    return rules::Step(tuneType);
}

Direction DirectionExtension::Invert(Direction tuneType) {
    CheckedCode(tuneType);
    return rules::Opposite(tuneType);
}

std::int32_t DirectionExtension::GetIntValue(Direction tuneType) {
    switch (tuneType) {
        case Direction::DOWN:
            return 1;
        case Direction::RIGHT:
            return 2;
        case Direction::UP:
            return 3;
        case Direction::LEFT:
            return 4;
        case Direction::PORTAL:
            return 0;
    }
    // Reached only by a value that is none of the five directions, since each case returns.
    ThrowTuneTypeOutOfRange(static_cast<std::int32_t>(tuneType));
}

Direction DirectionExtension::Rotate(Direction tuneType, std::int32_t rotate) {
    const std::int32_t code = CheckedCode(tuneType);
    // A portal link has no side to turn, so it is returned before rotate is looked at.
    if (tuneType == Direction::PORTAL) {
        return Direction::PORTAL;
    }
    // Reducing first keeps the sum below small even for a huge rotate. Code 3 turned by 6 gives r
    // = 2 and (3 + 2) % 4 = 1.
    const std::int32_t r = rotate % 4;  // keeps the sign of rotate
    if (r < 0) {
        // The kind stays a plain error; its text says what was asked.
        throw std::runtime_error("cannot turn " + DirectionExtension::ToString(tuneType) + " by " +
                                 std::to_string(rotate) + " quarter turns: rotate must not be " +
                                 "negative");
    }
    return static_cast<Direction>((code + r) % 4);
}

}  // namespace game
