#include "app/window_loop.hpp"

#include <chrono>
#include <thread>

#include "engine/runtime/frame_pacer.hpp"
#include "engine/runtime/runtime.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace app {
namespace {

// Less than this left of a frame is not slept: a present that waited for the display
// returns just short of the frame's end.
constexpr double kMinSleepSeconds = 0.001;

}  // namespace

void RunWindowLoop(platform::SdlPlatform& platform, engine::Runtime& runtime,
                   const FrameObserver& observer) {
    engine::FramePacer pacer(runtime);
    while (!platform.QuitRequested()) {
        const engine::FramePacer::Wait wait = pacer.Next();
        if (!wait.forInput && wait.seconds >= kMinSleepSeconds) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait.seconds));
        }
        if (!pacer.RunFrame(wait)) {
            break;
        }
        if (observer) {
            observer(pacer.presentedLast());
        }
    }
}

}  // namespace app
