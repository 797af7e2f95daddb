#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"

namespace platform {

// Pointer and key events in arrival order, applied to a frame's snapshot: everything that
// came since the last frame, except that a press ends its frame (the pointer events after it
// wait for the next one), so a frame that saw a press sees where it was.
class InputQueue {
  public:
    // Screen pixels, origin bottom-left.
    void PressAt(engine::Vec2 px);
    void MoveTo(engine::Vec2 px);
    void Release();
    void SecondaryClickAt(engine::Vec2 px);
    void KeyDown(std::string name);
    bool empty() const { return events_.empty(); }
    // Applies the queued events to the frame, up to and including a press.
    void ApplyTo(engine::InputSnapshot& frame);

  private:
    struct Event {
        enum class Kind { Press, Move, Release, SecondaryClick, Key } kind = Kind::Move;
        engine::Vec2 at;
        std::string key;
    };
    std::vector<Event> events_;
};

}  // namespace platform
