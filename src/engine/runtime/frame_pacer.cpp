#include "engine/runtime/frame_pacer.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/log/log.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {

FramePacer::FramePacer(Runtime& runtime) : runtime_(runtime) {
    last_ = runtime_.platform().input.Now();
    frameStart_ = last_ - kFrameSeconds;
}

FramePacer::Wait FramePacer::Next() const {
    // A frame whose picture changed may be followed by more change; anything else that is
    // pending (a routine waiting frames, a tween, an animating component, a component not
    // yet started) keeps the frames coming too.
    double toNextTimed = -1.0;
    if (!pictureChanged_ && !runtime_.platform().presenter.NeedsRedraw() &&
        runtime_.Idle(toNextTimed)) {
        return {true, toNextTimed};
    }
    // Paced by the clock whatever a renderer says of vsync: SDL's software renderer reports
    // vsync and never waits. A present that did wait for the display has used up the frame.
    const double rest = frameStart_ + kFrameSeconds - runtime_.platform().input.Now();
    return {false, std::max(0.0, rest)};
}

bool FramePacer::RunFrame(const Wait& before) {
    const Platform& platform = runtime_.platform();
    const bool idle = before.forInput;
    InputSnapshot input = runtime_.input().NextFrame();
    platform.input.PollInput(input, idle ? before.seconds : 0.0);
    if (input.quitRequested || platform.system.QuitRequested()) {
        return false;
    }

    const double now = platform.input.Now();
    frameStart_ = now;
    // After a wait the due routine must see its time pass; nothing else moves then.
    const double maxStep = idle ? std::max(kMaxFrameSeconds, before.seconds) : kMaxFrameSeconds;
    const double step = std::clamp(now - last_, 0.0, maxStep);
    last_ = now;
    runtime_.Tick(input, static_cast<float>(step));
    ++frames_;
    if (platform.system.QuitRequested()) {
        return false;
    }

    DrawList frame = runtime_.BuildDrawList();
    pictureChanged_ = !shown_ || frame != presented_;
    presentedLast_ = pictureChanged_ || platform.presenter.NeedsRedraw();
    if (presentedLast_) {
        platform.presenter.Present(frame);
        presented_ = std::move(frame);
        shown_ = true;
        ++presents_;
        CountPresent(platform.input.Now());
    }
    return true;
}

// With debug lines on, the frames presented each second of play (the frame rate the CPU
// figures are taken at); a still screen presents none and logs nothing.
void FramePacer::CountPresent(double now) {
    if (!Log::DebugOn()) {
        return;
    }
    if (!secondStart_) {
        secondStart_ = now;
        return;
    }
    ++presentsInSecond_;
    if (now - *secondStart_ >= 1.0) {
        Log::Debug("Presented " + std::to_string(presentsInSecond_) + " frames in " +
                   std::to_string(std::lround((now - *secondStart_) * 1000.0)) + " ms");
        presentsInSecond_ = 0;
        secondStart_ = now;
    }
}

}  // namespace engine
