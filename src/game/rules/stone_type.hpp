#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/enum_text.hpp"

namespace game {

// The kind of an obstacle.
enum class StoneType : std::int32_t { ROCK = 0, STONE = 1, TREE = 2 };

struct StoneTypeExtension {
    static constexpr std::array<EnumName<StoneType>, 3> kNames{{
        {StoneType::ROCK, "ROCK"},
        {StoneType::STONE, "STONE"},
        {StoneType::TREE, "TREE"},
    }};

    static bool IsDefined(std::int32_t code) { return EnumHasCode(kNames, code); }
    static std::string ToString(StoneType value) { return EnumToString(kNames, value); }
    static std::optional<StoneType> Parse(std::string_view name) {
        return EnumFromName(kNames, name);
    }
};

}  // namespace game
