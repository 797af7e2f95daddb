/*
 * Gives each placement verdict a fixed integer code and a text name, and answers code checks,
 * printing and parsing from one shared table.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/enum_text.hpp"

namespace game {

// The occupancy map's verdict on a place for an object's cells.
enum class PositionState : std::int32_t {
    CORRECT = 0,
    BUSY = 1,
    RIVER = 2,
    OUTSIDE_FULL = 3,
    OUTSIDE_PARTLY = 4
};

struct PositionStateExtension {
    // A verdict added to the enum needs its own row here and a larger array size, because the
    // three functions below know only what this table lists.
    static constexpr std::array<EnumName<PositionState>, 5> kNames{{
        {PositionState::CORRECT, "CORRECT"},
        {PositionState::BUSY, "BUSY"},
        {PositionState::RIVER, "RIVER"},
        {PositionState::OUTSIDE_FULL, "OUTSIDE_FULL"},
        {PositionState::OUTSIDE_PARTLY, "OUTSIDE_PARTLY"},
    }};

    static bool IsDefined(std::int32_t code) { return EnumHasCode(kNames, code); }
    static std::string ToString(PositionState value) { return EnumToString(kNames, value); }
    static std::optional<PositionState> Parse(std::string_view name) {
        return EnumFromName(kNames, name);
    }
};

}  // namespace game
