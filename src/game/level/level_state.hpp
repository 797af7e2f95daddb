/*
 * Ties the progress states of a level to fixed integer codes and text names; one table serves both
 * the code check and the text form, so a new state needs its row there too.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/rules/enum_text.hpp"

namespace game {

enum class LevelState : std::int32_t {
    LOCKED = 0,    // not yet playable
    COMPLETE = 1,  // completed at least once
    ACTIVE = 2,    // playable, not completed
};

struct LevelStateExtension {
    static constexpr std::array<EnumName<LevelState>, 3> kNames{{
        {LevelState::LOCKED, "LOCKED"},
        {LevelState::COMPLETE, "COMPLETE"},
        {LevelState::ACTIVE, "ACTIVE"},
    }};

    static bool IsDefined(std::int32_t code) { return EnumHasCode(kNames, code); }
    static std::string ToString(LevelState value) { return EnumToString(kNames, value); }
};

}  // namespace game
