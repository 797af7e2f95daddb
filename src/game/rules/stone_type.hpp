/*
 * Ties obstacle kinds to their names by copying type and name out of the rules' obstacle table at
 * compile time. The code check, the printing and the parsing all read that copy, so a row added to
 * the rules reaches them without an edit here.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/enum_text.hpp"
#include "game/rules/obstacle_kinds.hpp"

namespace game {

struct StoneTypeExtension {
    // Every kind of the obstacle table, in code order.
    static constexpr std::array<EnumName<StoneType>, rules::kObstacleKinds.size()> kNames = [] {
        std::array<EnumName<StoneType>, rules::kObstacleKinds.size()> names{};
        for (std::size_t k = 0; k < names.size(); ++k) {
            names[k] = {rules::kObstacleKinds[k].type, rules::kObstacleKinds[k].name};
        }
        return names;
    }();

    static bool IsDefined(std::int32_t code) { return EnumHasCode(kNames, code); }
    static std::string ToString(StoneType value) { return EnumToString(kNames, value); }
    static std::optional<StoneType> Parse(std::string_view name) {
        return EnumFromName(kNames, name);
    }
};

}  // namespace game
