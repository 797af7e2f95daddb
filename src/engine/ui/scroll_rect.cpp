/*
 * Drags, the setter and the layout pass all end in MoveContentTo, which clamps the content's left
 * edge in screen pixels, stores the shift in the content's offset and then tells the listeners.
 * The normalised position is derived from the two rects on each call, so no separate scroll value
 * has to be kept in step.
 */
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>

#include "engine/runtime/runtime.hpp"

namespace engine {

void ScrollRect::MoveContentTo(float left, Rect view) {
    Widget* c = content.get();
    if (c == nullptr) {
        return;
    }
    const float scale = ScaleFor(runtime().screenSize());
    const Rect r = c->ScreenRect();
    if (scale <= 0.0f) {
        return;
    }
    // Content wider than the view gives b below a, narrower content gives b above a, and
    // std::clamp needs ordered bounds. A view at 0 of width 100 allows -200 to 0 for content 300
    // wide, and 0 to 60 for content 40 wide.
    const float a = view.x;
    const float b = view.x + view.w - r.w;
    const float clamped = std::clamp(left, std::min(a, b), std::max(a, b));
    if (clamped != r.x) {
        // The offset is in reference pixels, so the screen distance is divided by the scale.
        c->offset.x += (clamped - r.x) / scale;
        onValueChanged.Invoke(horizontalNormalizedPosition());
    }
}

void ScrollRect::ScrollBy(float dxPixels) {
    if (Widget* c = content.get()) {
        MoveContentTo(c->ScreenRect().x + dxPixels, ScreenRect());
    }
}

float ScrollRect::horizontalNormalizedPosition() const {
    const Widget* c = content.get();
    if (c == nullptr) {
        return 0.0f;
    }
    const Rect view = ScreenRect();
    const Rect r = c->ScreenRect();
    const float travel = r.w - view.w;
    if (travel <= 0.0f) {
        return 0.0f;
    }
    return std::clamp((view.x - r.x) / travel, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    const Widget* c = content.get();
    if (c == nullptr) {
        return;
    }
    const Rect view = ScreenRect();
    const float travel = std::max(0.0f, c->ScreenRect().w - view.w);
    MoveContentTo(view.x - std::clamp(position, 0.0f, 1.0f) * travel, view);
}

void ScrollRect::OnLayout(Rect rect, float) {
    // Content that grew or shrank since the last drag is brought back within bounds.
    if (Widget* c = content.get()) {
        MoveContentTo(c->ScreenRect().x, rect);
    }
}

}  // namespace engine
