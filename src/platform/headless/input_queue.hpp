#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"

namespace platform {

// Pointer and key events in arrival order, applied to a frame's snapshot all at once: a
// press and its release in one frame give both edges, as a quick tap does.
class InputQueue {
  public:
    // Screen pixels, origin bottom-left.
    void PressAt(engine::Vec2 px);
    void MoveTo(engine::Vec2 px);
    void Release();
    void SecondaryClickAt(engine::Vec2 px);
    void KeyDown(std::string name);
    bool empty() const { return events_.empty(); }
    // Applies every queued event to the frame and empties the queue.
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
