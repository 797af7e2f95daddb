#include "app/window_loop.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.hpp"
#include "engine/runtime/runtime.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace app {
namespace {

// A hitch (a dragged window, a breakpoint) must not throw moving things across the board.
constexpr double kMaxFrameSeconds = 0.1;
// No display needs more; without vsync the loop waits out the rest of the frame itself.
constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

void RunWindowLoop(platform::SdlPlatform& platform, engine::Runtime& runtime,
                   const FrameObserver& observer) {
    engine::DrawList presented;
    bool shown = false;
    bool pictureChanged = true;
    bool presentedLast = false;
    double last = platform.Now();
    double frameStart = last;
    while (!platform.QuitRequested()) {
        // A frame whose picture changed may be followed by more change; anything else that
        // is pending (a routine waiting frames, a tween, an animating component, a held
        // pointer) keeps the loop going too. Only a still screen waits for input.
        double toNextTimed = -1.0;
        const bool idle = !pictureChanged && !platform.NeedsRedraw() && runtime.Idle(toNextTimed);
        if (!idle && !(presentedLast && platform.Vsync())) {
            const double rest = frameStart + kFrameSeconds - platform.Now();
            if (rest > 0.0) {
                SDL_Delay(static_cast<Uint32>(std::ceil(rest * 1000.0)));
            }
        }
        engine::InputSnapshot input = runtime.input().NextFrame();
        platform.PollInput(input, idle ? toNextTimed : 0.0);
        if (input.quitRequested || platform.QuitRequested()) {
            break;
        }

        const double now = platform.Now();
        frameStart = now;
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
        presentedLast = pictureChanged || platform.NeedsRedraw();
        if (presentedLast) {
            platform.Present(frame);
            presented = std::move(frame);
            shown = true;
        }
        if (observer) {
            observer(presentedLast);
        }
    }
}

}  // namespace app
