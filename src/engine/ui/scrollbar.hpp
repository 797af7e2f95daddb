#pragma once

#include "engine/scene/ref.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

// A horizontal bar with a value from 0 to 1; pressing or dragging on it moves the
// handle (a direct child widget, optional) to the pointer.
class Scrollbar : public Selectable {
  public:
    UiEvent<float> onValueChanged;
    Ref<Widget> handle;
    float handleSize = 0.2f;  // part of the bar the handle covers

    float value() const { return value_; }
    // Clamped to [0, 1]; notifies only when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

    void OnPointerDown(Vec2 screenPx) override;
    void OnDragTo(Vec2 screenPx) override;
    void OnLayout(Rect rect, float scale) override;

  private:
    float ValueAt(Vec2 screenPx) const;
    float value_ = 0.0f;
};

}  // namespace engine
