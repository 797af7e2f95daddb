#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Button;
class Scrollbar;
}  // namespace engine

namespace game {

// One of a pair of buttons that step a scrollbar: each press moves the bar by Step and
// leaves pressable only the buttons that can still move it.
class ScrollbarIncrementer : public engine::Component {
  public:
    engine::Ref<engine::Scrollbar> Target;
    engine::Ref<engine::Button> TheOtherButton;
    float Step = 0.1f;

    // Both fail with engine::InvalidOperation "Setup ScrollbarIncrementer first!" when the
    // bar or the other button is not set.
    void Increment();
    void Decrement();

  private:
    void StepBy(float delta, float stopAt);
};

}  // namespace game
