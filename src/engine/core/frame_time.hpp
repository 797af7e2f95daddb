#pragma once

#include <cstdint>

namespace engine {

// The frame clock: seconds of game time and the number of the current frame.
struct FrameTime {
    float deltaTime = 0.0f;
    double time = 0.0;
    std::int64_t frameCount = 0;
};

}  // namespace engine
