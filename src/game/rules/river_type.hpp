/*
 * Derives the name table of the river kinds at compile time from rules::kRiverKinds, then checks
 * codes, prints and parses against that table.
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

struct RiverTypeExtension {
    // Every kind of the river tile table, in code order.
    static constexpr std::array<EnumName<RiverType>, rules::kRiverKinds.size()> kNames = [] {
        // Sized and filled from kRiverKinds, so a kind added there gets its row here without an
        // edit, at the same index.
        std::array<EnumName<RiverType>, rules::kRiverKinds.size()> names{};
        for (std::size_t k = 0; k < names.size(); ++k) {
            names[k] = {rules::kRiverKinds[k].type, rules::kRiverKinds[k].name};
        }
        return names;
    }();

    static bool IsDefined(std::int32_t code) { return EnumHasCode(kNames, code); }
    static std::string ToString(RiverType value) { return EnumToString(kNames, value); }
    static std::optional<RiverType> Parse(std::string_view name) {
        return EnumFromName(kNames, name);
    }
};

}  // namespace game
