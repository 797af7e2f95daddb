/*
 * Maps each game state to a string literal; the switch has no default case, so a value outside the
 * enumerators drops past it.
 */
#include "game/flow/game_states.hpp"

namespace game {

const char* ToString(GameStates state) {
    switch (state) {
        case GameStates::WaitingToStart:
            return "WaitingToStart";
        case GameStates::LevelStart:
            return "LevelStart";
        case GameStates::GoTrain:
            return "GoTrain";
        case GameStates::LevelComplete:
            return "LevelComplete";
        case GameStates::GameOver:
            return "GameOver";
    }
    return "?";
}

}  // namespace game
