/*
 * Gives the train tests a scene they can advance by hand and a game state that records what the
 * trains report. Each pointer helper edits the pending input and runs one frame, after which Frame
 * prepares the input for the next.
 */
#pragma once

#include <filesystem>
#include <string>

#include "engine/input/input.hpp"
#include "engine/platform/null_platform.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/flow/game_state_holder.hpp"
#include "game/flow/game_states.hpp"

namespace game::train_testing {

using StillScreen = engine::NullPlatform;

// The game state as the trains see it; counts the writes.
class FakeGameState : public GameStateHolder {
  public:
    GameStates State() const override { return state; }
    void SetState(GameStates value) override {
        state = value;
        ++writes;
        if (value == GameStates::LevelComplete) {
            ++completions;
        }
    }
    // Starts in the running phase, so trains move from the first frame. Tests may assign it
    // directly, which bypasses both counters.
    GameStates state = GameStates::GoTrain;
    int writes = 0;
    int completions = 0;
};

// A runtime with a pointer driven frame by frame, at 60 frames a second.
struct SceneRig {
    // Must stay above runtime, which is built from it: members are initialized in declaration
    // order.
    StillScreen platform;
    engine::Runtime runtime{platform, 7u};
    engine::InputSnapshot input;

    engine::Scene& scene() { return runtime.scene(); }
    void Frame(float dt = 1.0f / 60.0f) {
        runtime.Tick(input, dt);
        input = input.NextFrame();
    }
    void Press(engine::Vec2 p) {
        input.primaryDown = true;
        input.primaryHeld = true;
        input.pointer = p;
        Frame();
    }
    void Move(engine::Vec2 p) {
        input.pointer = p;
        Frame();
    }
    void Release() {
        input.primaryUp = true;
        Frame();
    }
};

}  // namespace game::train_testing
