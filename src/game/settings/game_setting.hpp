#pragma once

namespace game {

// Developer mode and where level files are read from; set from the command line.
struct GameSetting {
    bool isDebug = false;
    bool loadLevelFromResources = true;
};

}  // namespace game
