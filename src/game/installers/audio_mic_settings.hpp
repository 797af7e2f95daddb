#pragma once

#include <string>

namespace game {

// Sound clips (names in the sound folder) and the sound switch before the player sets one.
struct AudioMicSettings {
    std::string rotate = "rotate";
    std::string startMove = "move";
    std::string levelComplete = "level_complete";
    bool isOn = true;

    bool operator==(const AudioMicSettings&) const = default;
};

}  // namespace game
