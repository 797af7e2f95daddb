#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct Touch {
    int fingerId = 0;
    Vec2 position;
    enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

// One frame's input, read from the platform before the frame's hooks run.
// Positions are screen pixels with the origin at the bottom-left, y up.
struct InputSnapshot {
    bool primaryDown = false;  // went down in this frame
    bool primaryHeld = false;  // is held (also true in the frame it went down)
    bool primaryUp = false;    // went up in this frame
    bool secondaryDown = false;
    Vec2 pointer;
    std::vector<Touch> touches;
    std::vector<std::string> keysDown;  // key names that went down in this frame ("space")
    bool quitRequested = false;

    bool KeyDown(const std::string& name) const {
        return std::find(keysDown.begin(), keysDown.end(), name) != keysDown.end();
    }
    bool HasEvents() const {
        return primaryDown || primaryUp || secondaryDown || !keysDown.empty() || quitRequested;
    }
    // Carries the held state and pointer over into the next frame, clearing the edges.
    InputSnapshot NextFrame() const {
        InputSnapshot next;
        next.primaryHeld = primaryHeld && !primaryUp;
        next.pointer = pointer;
        for (const auto& t : touches) {
            if (t.phase != Touch::Phase::Ended) {
                Touch kept = t;
                kept.phase = Touch::Phase::Stationary;
                next.touches.push_back(kept);
            }
        }
        return next;
    }
};

}  // namespace engine
