#pragma once

#include <optional>

#include "engine/render/draw_list.hpp"

namespace engine {

class Runtime;

// Runs the frames of a loop that shows them (a window, a browser page) and decides when the
// next one is wanted, so the rule of a still screen is written once:
//
// - a still screen waits for input (or for the next timed routine): nothing is pending in
//   Runtime::Idle, the last frame's picture did not change and the screen does not need
//   drawing again;
// - otherwise frames come at most 60 a second, paced by the clock;
// - a frame is put on screen only when its picture changed (or the screen lost it).
//
// A finger resting on the screen is no reason for frames: held still, nothing moves, and
// its next move is input that wakes the loop.
class FramePacer {
  public:
    // No display needs more; a window waits out the rest of the frame itself.
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // A hitch (a dragged window, a tab in the background, a breakpoint) must not throw
    // moving things across the board.
    static constexpr double kMaxFrameSeconds = 0.1;

    explicit FramePacer(Runtime& runtime);

    // What comes before the next frame.
    struct Wait {
        // Nothing is pending: wait for input, at most `seconds` (negative: without limit).
        bool forInput = false;
        // Otherwise the next frame is due in this many seconds (0: now).
        double seconds = 0.0;
    };
    Wait Next() const;

    // One frame, after `before` (what Next said): reads the input (after a wait for input,
    // waiting up to its seconds for it), runs the frame's logic with the time passed since
    // the last frame, and presents the drawing when its picture changed. False when the game
    // quit (the window closed, the game asked to).
    bool RunFrame(const Wait& before);

    // Whether the last frame was put on screen, and the drawing on screen now.
    bool presentedLast() const { return presentedLast_; }
    const DrawList& presented() const { return presented_; }
    // Frames run and presented since the start.
    long frames() const { return frames_; }
    long presents() const { return presents_; }

  private:
    void CountPresent(double now);

    Runtime& runtime_;
    DrawList presented_;
    bool shown_ = false;
    bool pictureChanged_ = true;
    bool presentedLast_ = false;
    double last_ = 0.0;
    // As if a frame had just ended: the first frame is drawn at once, not a frame late.
    double frameStart_ = 0.0;
    long frames_ = 0;
    long presents_ = 0;
    // With debug lines on, the frames presented each second of play.
    int presentsInSecond_ = 0;
    std::optional<double> secondStart_;
};

}  // namespace engine
