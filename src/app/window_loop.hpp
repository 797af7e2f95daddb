#pragma once

namespace engine {
class Runtime;
}

namespace platform {
class SdlPlatform;
}

namespace app {

// Frames until the window closes or the game quits. A still screen waits for input (or
// for the next timed routine) instead of spinning, and draws only when its picture changes.
void RunWindowLoop(platform::SdlPlatform& platform, engine::Runtime& runtime);

}  // namespace app
