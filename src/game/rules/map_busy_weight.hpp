/*
 * Names the states of a cell in the occupancy map and ties each to its code and text. The lookups
 * scan kNames, so a state without a row there fails IsDefined, prints as its number and cannot be
 * parsed.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/enum_text.hpp"

namespace game {

// What holds one cell of the occupancy map.
enum class MapBusyWeight : std::int32_t { FREE = 0, RIVER = 1, BRIDGE_ON_RIVER = 2, BUSY = 3 };

struct MapBusyWeightExtension {
    static constexpr std::array<EnumName<MapBusyWeight>, 4> kNames{{
        {MapBusyWeight::FREE, "FREE"},
        {MapBusyWeight::RIVER, "RIVER"},
        {MapBusyWeight::BRIDGE_ON_RIVER, "BRIDGE_ON_RIVER"},
        {MapBusyWeight::BUSY, "BUSY"},
    }};

    static bool IsDefined(std::int32_t code) { return EnumHasCode(kNames, code); }
    static std::string ToString(MapBusyWeight value) { return EnumToString(kNames, value); }
    static std::optional<MapBusyWeight> Parse(std::string_view name) {
        return EnumFromName(kNames, name);
    }
};

}  // namespace game
