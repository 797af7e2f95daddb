/*
 * Gives the train kinds their codes and one name table. The checks, printing and parsing scan that
 * table, so a kind without a row counts as undefined, prints as its number and cannot be parsed.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/enum_text.hpp"

namespace game {

// SIMPLE is the engine, VAGON a wagon.
enum class TrainType : std::int32_t { SIMPLE = 0, VAGON = 1 };

struct TrainTypeExtension {
    static constexpr std::array<EnumName<TrainType>, 2> kNames{{
        {TrainType::SIMPLE, "SIMPLE"},
        {TrainType::VAGON, "VAGON"},
    }};

    static bool IsDefined(std::int32_t code) { return EnumHasCode(kNames, code); }
    static std::string ToString(TrainType value) { return EnumToString(kNames, value); }
    static std::optional<TrainType> Parse(std::string_view name) {
        return EnumFromName(kNames, name);
    }
};

}  // namespace game
