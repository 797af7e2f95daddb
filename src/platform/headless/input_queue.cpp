#include "platform/headless/input_queue.hpp"

#include <cstddef>
#include <utility>

namespace platform {

void InputQueue::PressAt(engine::Vec2 px) {
    events_.push_back({Event::Kind::Press, px, {}});
}

void InputQueue::MoveTo(engine::Vec2 px) {
    events_.push_back({Event::Kind::Move, px, {}});
}

void InputQueue::Release() {
    events_.push_back({Event::Kind::Release, {}, {}});
}

void InputQueue::SecondaryClickAt(engine::Vec2 px) {
    events_.push_back({Event::Kind::SecondaryClick, px, {}});
}

void InputQueue::KeyDown(std::string name) {
    events_.push_back({Event::Kind::Key, {}, std::move(name)});
}

void InputQueue::ApplyTo(engine::InputSnapshot& frame) {
    std::size_t applied = 0;
    for (; applied < events_.size(); ++applied) {
        Event& event = events_[applied];
        // The frame of a press ends where the press was: the moves and the release that
        // follow it wait for the next frame, so a flick's start is seen on what it began on.
        if (frame.primaryDown && event.kind != Event::Kind::Key) {
            break;
        }
        switch (event.kind) {
            case Event::Kind::Press:
                frame.pointer = event.at;
                frame.primaryDown = true;
                frame.primaryHeld = true;
                break;
            case Event::Kind::Move:
                frame.pointer = event.at;
                break;
            case Event::Kind::Release:
                // Like a mouse: a release without a press is no event.
                if (frame.primaryHeld) {
                    frame.primaryUp = true;
                    frame.primaryHeld = false;
                }
                break;
            case Event::Kind::SecondaryClick:
                frame.pointer = event.at;
                frame.secondaryDown = true;
                break;
            case Event::Kind::Key:
                frame.keysDown.push_back(std::move(event.key));
                break;
        }
    }
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(applied));
}

}  // namespace platform
