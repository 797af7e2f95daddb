#include "app/window_loop.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>

#include "engine/log/log.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/runtime/runtime.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace app {
namespace {

// A hitch (a dragged window, a breakpoint) must not throw moving things across the board.
constexpr double kMaxFrameSeconds = 0.1;
// No display needs more; without vsync the loop waits out the rest of the frame itself.
constexpr double kFrameSeconds = 1.0 / 60.0;
// Less than this left of a frame is not slept: a present that waited for the display
// returns just short of the frame's end.
constexpr double kMinSleepSeconds = 0.001;

// With debug lines on, the frames presented each second of play (the frame rate the CPU
// figures are taken at); a still screen presents none and logs nothing.
class PresentCounter {
  public:
    void Presented(double now) {
        if (!engine::Log::DebugOn()) {
            return;
        }
        if (!since_) {
            since_ = now;
            return;
        }
        ++count_;
        if (now - *since_ >= 1.0) {
            engine::Log::Debug("Presented " + std::to_string(count_) + " frames in " +
                               std::to_string(std::lround((now - *since_) * 1000.0)) + " ms");
            count_ = 0;
            since_ = now;
        }
    }

  private:
    int count_ = 0;
    std::optional<double> since_;
};

}  // namespace

void RunWindowLoop(platform::SdlPlatform& platform, engine::Runtime& runtime,
                   const FrameObserver& observer) {
    engine::DrawList presented;
    bool shown = false;
    bool pictureChanged = true;
    bool presentedLast = false;
    double last = platform.Now();
    // As if a frame had just ended: the first frame is drawn at once, not a frame late.
    double frameStart = last - kFrameSeconds;
    PresentCounter counter;
    while (!platform.QuitRequested()) {
        // A frame whose picture changed may be followed by more change; anything else that
        // is pending (a routine waiting frames, a tween, an animating component, a held
        // pointer) keeps the loop going too. Only a still screen waits for input.
        double toNextTimed = -1.0;
        const bool idle = !pictureChanged && !platform.NeedsRedraw() && runtime.Idle(toNextTimed);
        // Paced by the clock whatever the renderer says of vsync: SDL's software renderer
        // reports vsync and never waits, which let a running train draw 200 frames a second.
        // A present that did wait for the display has used up the frame, so none is slept.
        if (!idle) {
            const double rest = frameStart + kFrameSeconds - platform.Now();
            if (rest >= kMinSleepSeconds) {
                std::this_thread::sleep_for(std::chrono::duration<double>(rest));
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
            counter.Presented(platform.Now());
        }
        if (observer) {
            observer(presentedLast);
        }
    }
}

}  // namespace app
