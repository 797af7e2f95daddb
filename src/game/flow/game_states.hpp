#pragma once

#include <cstdint>

namespace game {

// Where the game stands; GameOver is never entered.
enum class GameStates : std::int32_t {
    WaitingToStart = 0,
    LevelStart = 1,
    GoTrain = 2,
    LevelComplete = 3,
    GameOver = 4,
};

// The member name, for logs and the scenario runner; "?" for a code outside the table.
const char* ToString(GameStates state);

}  // namespace game
