/*
 * Lists the states of a piece and converts them to and from text, with one table behind the code
 * check, the printing and the parsing.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/enum_text.hpp"

namespace game {

// The state of a piece; Inventory and Wait are never entered by the game itself.
enum class TubeState : std::int32_t {
    Inventory = 0,
    Wait = 1,
    Move = 2,
    SettedCorrect = 3,
    SettedWrong = 4
};

struct TubeStateExtension {
    // The size is written by hand: a row too many does not compile, but a row too few does, and
    // leaves a default entry at the end.
    static constexpr std::array<EnumName<TubeState>, 5> kNames{{
        {TubeState::Inventory, "Inventory"},
        {TubeState::Wait, "Wait"},
        {TubeState::Move, "Move"},
        {TubeState::SettedCorrect, "SettedCorrect"},
        {TubeState::SettedWrong, "SettedWrong"},
    }};

    static bool IsDefined(std::int32_t code) { return EnumHasCode(kNames, code); }
    static std::string ToString(TubeState value) { return EnumToString(kNames, value); }
    static std::optional<TubeState> Parse(std::string_view name) {
        return EnumFromName(kNames, name);
    }
};

}  // namespace game
