#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/enum_text.hpp"
#include "game/rules/piece_kinds.hpp"

namespace game {

struct TubeTypeExtension {
    // NONE and every kind of the piece kind table, in code order.
    static constexpr std::array<EnumName<TubeType>, rules::kTubeTypeCodes> kNames = [] {
        std::array<EnumName<TubeType>, rules::kTubeTypeCodes> names{};
        names[0] = {TubeType::NONE, "NONE"};
        for (std::size_t k = 0; k < rules::kPieceKinds.size(); ++k) {
            names[k + 1] = {rules::kPieceKinds[k].type, rules::kPieceKinds[k].name};
        }
        return names;
    }();

    // Length in cells: what the piece adds to the railway length paid for.
    static std::int32_t GetLenght(TubeType tuneType);

    static bool IsDefined(std::int32_t code) { return EnumHasCode(kNames, code); }
    static std::string ToString(TubeType value) { return EnumToString(kNames, value); }
    static std::optional<TubeType> Parse(std::string_view name) {
        return EnumFromName(kNames, name);
    }
};

}  // namespace game
