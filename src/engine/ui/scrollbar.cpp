/*
 * Pointer positions become a value from 0 to 1 through ValueAt and SetValue, and the layout pass
 * turns that value back into the handle's place.
 */
#include "engine/ui/scrollbar.hpp"

#include <algorithm>

namespace engine {

void Scrollbar::SetValue(float v) {
    const float next = std::clamp(v, 0.0f, 1.0f);
    if (next == value_) {
        return;
    }
    value_ = next;
    onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    value_ = std::clamp(v, 0.0f, 1.0f);
}

float Scrollbar::ValueAt(Vec2 screenPx) const {
    const Rect r = ScreenRect();
    const float hs = std::clamp(handleSize, 0.0f, 1.0f);
    const float travel = r.w * (1.0f - hs);
    // A handle as wide as the bar has no travel, so the value stays and nothing is divided by
    // zero.
    if (travel <= 0.0f) {
        return value_;
    }
    // The pointer marks the handle's centre: on a bar 200 wide at x 0 with handleSize 0.2, x 100
    // gives (100 - 20) / 160 = 0.5. Results outside 0 to 1 are clamped in SetValue.
    return (screenPx.x - r.x - r.w * hs * 0.5f) / travel;
}

void Scrollbar::OnPointerDown(Vec2 screenPx) {
    SetValue(ValueAt(screenPx));
}

void Scrollbar::OnDragTo(Vec2 screenPx) {
    SetValue(ValueAt(screenPx));
}

void Scrollbar::OnLayout(Rect rect, float scale) {
    Widget* h = handle.get();
    if (h == nullptr || scale <= 0.0f) {
        return;
    }
    const float hs = std::clamp(handleSize, 0.0f, 1.0f);
    h->Place({hs * 0.5f + value_ * (1.0f - hs), 0.5f}, {0.5f, 0.5f}, {},
             {hs * rect.w / scale, rect.h / scale});
}

}  // namespace engine
