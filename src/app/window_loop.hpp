#pragma once

#include <functional>

namespace engine {
class Runtime;
}

namespace platform {
class SdlPlatform;
}

namespace app {

// Called after every frame of the window loop with whether the frame was put on screen.
using FrameObserver = std::function<void(bool presented)>;

// Frames until the window closes or the game quits. A still screen waits for input (or for
// the next timed routine) instead of spinning, and draws only when its picture changes;
// while something is pending it runs at most 60 frames a second (the display's own pace
// when presenting waits for it).
void RunWindowLoop(platform::SdlPlatform& platform, engine::Runtime& runtime,
                   const FrameObserver& observer = {});

}  // namespace app
