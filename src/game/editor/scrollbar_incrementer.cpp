/*
 * Steps a scrollbar by a fixed amount, keeps it within 0 to 1 and updates which of the two buttons
 * can be pressed.
 */
#include "game/editor/scrollbar_incrementer.hpp"

#include <algorithm>

#include "engine/core/errors.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scrollbar.hpp"

namespace game {

void ScrollbarIncrementer::Increment() {
    StepBy(Step, 1.0f);
}

void ScrollbarIncrementer::Decrement() {
    StepBy(-Step, 0.0f);
}

void ScrollbarIncrementer::StepBy(float delta, float stopAt) {
    engine::Scrollbar* bar = Target.get();
    engine::Button* other = TheOtherButton.get();
    if (bar == nullptr || other == nullptr) {
        throw engine::InvalidOperation("Setup ScrollbarIncrementer first!");
    }
    const float value = std::clamp(bar->value() + delta, 0.0f, 1.0f);
    bar->SetValue(value);
    if (auto* own = gameObject().GetComponent<engine::Button>()) {
        // Exact comparison works because clamp returns the bound itself: 0.95 plus 0.1 gives
        // exactly 1.0, which disables this button.
        own->interactable = value != stopAt;
    }
    other->interactable = true;
}

}  // namespace game
