#pragma once

#include <cstdint>
#include <string>

namespace game {

// Sound clips (names in the sound folder), the sound switch before the player sets one, and
// the music loop with the place it loops at (milliseconds: played to musicLoopEnd, then again
// from musicLoopStart).
struct AudioMicSettings {
    std::string rotate = "rotate";
    std::string startMove = "move";  // a piece laid where it may lie
    std::string levelComplete = "level_complete";
    std::string lift = "lift";
    std::string refuse = "refuse";
    std::string giveBack = "give_back";
    std::string trainLeave = "train_leave";
    std::string trainArrive = "train_arrive";
    std::string purchase = "purchase";
    std::string click = "click";
    bool isOn = true;
    std::string music = "music";
    std::int32_t musicLoopStart = 500;
    std::int32_t musicLoopEnd = 32500;

    bool operator==(const AudioMicSettings&) const = default;
};

}  // namespace game
