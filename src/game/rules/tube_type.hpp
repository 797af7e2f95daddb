#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/enum_text.hpp"

namespace game {

// The kind of a track piece. NONE is no piece and never valid for one.
enum class TubeType : std::int32_t {
    NONE = 0,
    LINE1 = 1,
    LINE2 = 2,
    LINE3 = 3,
    LINE4 = 4,
    ANGEL = 5,
    BRIDGE = 6
};

struct TubeTypeExtension {
    static constexpr std::array<EnumName<TubeType>, 7> kNames{{
        {TubeType::NONE, "NONE"},
        {TubeType::LINE1, "LINE1"},
        {TubeType::LINE2, "LINE2"},
        {TubeType::LINE3, "LINE3"},
        {TubeType::LINE4, "LINE4"},
        {TubeType::ANGEL, "ANGEL"},
        {TubeType::BRIDGE, "BRIDGE"},
    }};

    // Length in cells: what the piece adds to the railway length paid for.
    static std::int32_t GetLenght(TubeType tuneType);

    static bool IsDefined(std::int32_t code) { return EnumHasCode(kNames, code); }
    static std::string ToString(TubeType value) { return EnumToString(kNames, value); }
    static std::optional<TubeType> Parse(std::string_view name) {
        return EnumFromName(kNames, name);
    }
};

}  // namespace game
