#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/enum_text.hpp"

namespace game {

// What a package's button offers. Stored as its code under the package's key; only OPEN (1)
// is ever written, after a purchase.
enum class LevelPachageStatus : std::int32_t {
    NONE = 0,                        // the button cannot be pressed
    OPEN = 1,                        // playable
    NEED_BUY_FOR_VIRTUAL_MONEY = 2,  // for sale, for coins
    IN_DEVELOP = 4                   // announced, not yet available: locked
};

struct LevelPachageStatusExtension {
    static constexpr std::array<EnumName<LevelPachageStatus>, 4> kNames{{
        {LevelPachageStatus::NONE, "NONE"},
        {LevelPachageStatus::OPEN, "OPEN"},
        {LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY, "NEED_BUY_FOR_VIRTUAL_MONEY"},
        {LevelPachageStatus::IN_DEVELOP, "IN_DEVELOP"},
    }};

    static bool IsDefined(std::int32_t code) { return EnumHasCode(kNames, code); }
    static std::string ToString(LevelPachageStatus value) { return EnumToString(kNames, value); }
    static std::optional<LevelPachageStatus> Parse(std::string_view name) {
        return EnumFromName(kNames, name);
    }
};

}  // namespace game
