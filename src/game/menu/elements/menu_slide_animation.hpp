#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Animator;
class Widget;
}  // namespace engine

namespace game {

// A panel that slides between its shown offset and a hidden one off screen; on a canvas laid
// out for a wide screen, to the hidden offset for that (a side column slides off sideways).
struct SlidePanel {
    engine::Ref<engine::Widget> widget;
    engine::Vec2 shown;
    engine::Vec2 hidden;
    std::optional<engine::Vec2> landscapeHidden{};
};

// Gives an animator the states "Idle", "Open" (hidden to shown), "Close" (shown to hidden)
// and "Shown" (in place at once) with the triggers of the same names.
void AddSlideAnimation(engine::Animator& animator, std::vector<SlidePanel> panels,
                       float duration = 0.25f);

// Sets the trigger and waits until the animator has played the state it led to; without
// an animator (or without that trigger) waits one frame.
engine::Routine PlayMenuAnimation(engine::Ref<engine::Animator> animator, std::string trigger);

}  // namespace game
