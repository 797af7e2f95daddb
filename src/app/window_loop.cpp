#include "app/window_loop.hpp"

#include <algorithm>

#include "engine/render/draw_list.hpp"
#include "engine/runtime/runtime.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace app {
namespace {

// A hitch (a dragged window, a breakpoint) must not throw moving things across the board.
constexpr double kMaxFrameSeconds = 0.1;

}  // namespace

void RunWindowLoop(platform::SdlPlatform& platform, engine::Runtime& runtime) {
    engine::DrawList presented;
    bool shown = false;
    bool pictureChanged = true;
    double last = platform.Now();
    while (!platform.QuitRequested()) {
        // Something that moves in its Update shows up as a changed picture, so the loop
        // waits only once a frame has drawn the same as the one before.
        double toNextTimed = -1.0;
        const bool idle = runtime.Idle(toNextTimed) && !pictureChanged && !platform.NeedsRedraw();
        engine::InputSnapshot input = runtime.input().NextFrame();
        platform.PollInput(input, idle ? toNextTimed : 0.0);
        if (input.quitRequested || platform.QuitRequested()) {
            break;
        }

        const double now = platform.Now();
        // After a wait the due routine must see its time pass; nothing else moves then.
        const double maxStep = idle ? std::max(kMaxFrameSeconds, toNextTimed) : kMaxFrameSeconds;
        const double step = std::clamp(now - last, 0.0, maxStep);
        last = now;
        runtime.Tick(input, static_cast<float>(step));
        if (platform.QuitRequested()) {
            break;
        }

        engine::DrawList frame = runtime.BuildDrawList();
        pictureChanged = !shown || frame != presented;
        if (pictureChanged || platform.NeedsRedraw()) {
            platform.Present(frame);
            presented = std::move(frame);
            shown = true;
        }
    }
}

}  // namespace app
