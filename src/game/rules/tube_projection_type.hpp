#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/enum_text.hpp"

namespace game {

// The role of a piece on the board.
enum class TubeProjectionType : std::int32_t { SIMPLE = 0, STATIC = 1, HINT = 2, DECORATE = 3 };

struct TubeProjectionTypeExtension {
    static constexpr std::array<EnumName<TubeProjectionType>, 4> kNames{{
        {TubeProjectionType::SIMPLE, "SIMPLE"},
        {TubeProjectionType::STATIC, "STATIC"},
        {TubeProjectionType::HINT, "HINT"},
        {TubeProjectionType::DECORATE, "DECORATE"},
    }};

    // Whether the player is kept from picking the piece up: only SIMPLE pieces move.
    static bool NotMovable(TubeProjectionType tuneType);

    static bool IsDefined(std::int32_t code) { return EnumHasCode(kNames, code); }
    static std::string ToString(TubeProjectionType value) { return EnumToString(kNames, value); }
    static std::optional<TubeProjectionType> Parse(std::string_view name) {
        return EnumFromName(kNames, name);
    }
};

}  // namespace game
