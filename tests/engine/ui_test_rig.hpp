/*
 * Drives a real runtime over a null platform so that UI tests can build a small scene and play
 * pointer gestures on it. The scene helpers put objects straight into the runtime's own scene. The
 * gesture helpers edit one shared input snapshot and then run exactly one frame, so the order of
 * calls in a test is the order of frames.
 */
#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/null_platform.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"

namespace engine::test {

using FixedScreenPlatform = engine::NullPlatform;

// A runtime on a fixed screen, with a pointer driven frame by frame.
struct UiRig {
    explicit UiRig(Vec2 screen = {1080.0f, 1920.0f}) : platform(screen), runtime(platform) {}

    // The snapshot is replaced only after the tick, so this frame sees the caller's edits and the
    // next gesture starts from what NextFrame returns.
    void Frame() {
        runtime.Tick(input, 1.0f / 60.0f);
        input = input.NextFrame();
    }
    void Press(Vec2 p) {
        input.primaryDown = true;
        input.primaryHeld = true;
        input.pointer = p;
        Frame();
    }
    void Move(Vec2 p) {
        input.pointer = p;
        Frame();
    }
    void Release(Vec2 p) {
        input.primaryUp = true;
        input.pointer = p;
        Frame();
    }
    // Takes two frames, so the press and the release never reach the runtime in the same tick.
    void Tap(Vec2 p) {
        Press(p);
        Release(p);
    }

    GameObject& MakeCanvas(const std::string& name, int order) {
        GameObject& o = runtime.scene().CreateObject(name);
        o.AddComponent<Canvas>(order);
        return o;
    }
    // A plain panel image placed in its parent.
    Image& MakePanel(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size,
                     Vec2 offset = {}) {
        GameObject& o = runtime.scene().CreateObject(name, &parent);
        Image& image = o.AddComponent<Image>();
        image.Place(anchor, {0.5f, 0.5f}, offset, size);
        return image;
    }
    // The button goes on the panel's own object, so its gameObject also carries the image.
    Button& MakeButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size,
                       Vec2 offset = {}) {
        Image& image = MakePanel(parent, name, anchor, size, offset);
        return image.gameObject().AddComponent<Button>();
    }

    // Must stay above runtime: members are built in declaration order and the runtime's
    // constructor takes the platform. Destruction runs in reverse, so the platform outlives it.
    FixedScreenPlatform platform;
    Runtime runtime;
    InputSnapshot input;
};

}  // namespace engine::test
