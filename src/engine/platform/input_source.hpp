#pragma once

#include "engine/input/input.hpp"

namespace engine {

// Where a frame's input and the wall clock come from.
class InputSource {
  public:
    virtual ~InputSource() = default;

    // Reads the input that arrived since the last frame into a snapshot that already
    // carries the held state over. May block up to waitSeconds for the first event
    // when the game is idle (0: never wait, negative: wait without limit).
    virtual void PollInput(InputSnapshot& frame, double waitSeconds) = 0;
    // Seconds of wall-clock time, for frame time in a window.
    virtual double Now() const = 0;
};

}  // namespace engine
