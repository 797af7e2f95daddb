#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/enum_text.hpp"

namespace game {

// The kind of a river tile: a straight tile or a corner.
enum class RiverType : std::int32_t { ONE = 0, ANGEL = 1 };

struct RiverTypeExtension {
    static constexpr std::array<EnumName<RiverType>, 2> kNames{{
        {RiverType::ONE, "ONE"},
        {RiverType::ANGEL, "ANGEL"},
    }};

    static bool IsDefined(std::int32_t code) { return EnumHasCode(kNames, code); }
    static std::string ToString(RiverType value) { return EnumToString(kNames, value); }
    static std::optional<RiverType> Parse(std::string_view name) {
        return EnumFromName(kNames, name);
    }
};

}  // namespace game
