/*
 * Gives StationType its text form: one name table backs the code check, the printing and the
 * parsing, so a kind added to the enum needs a row there and a larger array size.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/enum_text.hpp"

namespace game {

// The kind of a station.
enum class StationType : std::int32_t { SIMPLE = 0 };

struct StationTypeExtension {
    static constexpr std::array<EnumName<StationType>, 1> kNames{{
        {StationType::SIMPLE, "SIMPLE"},
    }};

    static bool IsDefined(std::int32_t code) { return EnumHasCode(kNames, code); }
    static std::string ToString(StationType value) { return EnumToString(kNames, value); }
    static std::optional<StationType> Parse(std::string_view name) {
        return EnumFromName(kNames, name);
    }
};

}  // namespace game
