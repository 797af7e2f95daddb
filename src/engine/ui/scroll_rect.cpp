#include "engine/ui/scroll_rect.hpp"

#include <algorithm>

#include "engine/runtime/runtime.hpp"

namespace engine {

namespace {

// Along the axis of a view: where a rect starts (left, or top with y upwards), its length,
// and the way its offset grows (up is +y, but a vertical start moves down as it grows).
struct Axis {
    float start;
    float length;
};

Axis AlongX(Rect r) {
    return {r.x, r.w};
}

Axis AlongY(Rect r) {
    return {r.y + r.h, r.h};
}

}  // namespace

float ScrollRect::ContentStart() const {
    const Widget* c = content.get();
    if (c == nullptr) {
        return 0.0f;
    }
    const Rect r = c->ScreenRect();
    return vertical ? AlongY(r).start : AlongX(r).start;
}

void ScrollRect::MoveContentTo(float start, Rect view) {
    Widget* c = content.get();
    if (c == nullptr) {
        return;
    }
    const float scale = Scale();
    if (scale <= 0.0f) {
        return;
    }
    const Axis v = vertical ? AlongY(view) : AlongX(view);
    const Axis r = vertical ? AlongY(c->ScreenRect()) : AlongX(c->ScreenRect());
    // A sideways content starts at the view's left and may go left of it; a vertical one
    // starts at the view's top and may go above it.
    // A content that fits stays at the start: there is nothing to scroll to.
    const float a = v.start;
    const float travel = std::max(0.0f, r.length - v.length);
    const float b = vertical ? v.start + travel : v.start - travel;
    const float clamped = std::clamp(start, std::min(a, b), std::max(a, b));
    if (clamped != r.start) {
        (vertical ? c->offset.y : c->offset.x) += (clamped - r.start) / scale;
        onValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::ScrollBy(float deltaPixels) {
    if (content.get() != nullptr) {
        MoveContentTo(ContentStart() + deltaPixels, ScreenRect());
    }
}

float ScrollRect::NormalizedPosition() const {
    const Widget* c = content.get();
    if (c == nullptr) {
        return 0.0f;
    }
    const Axis v = vertical ? AlongY(ScreenRect()) : AlongX(ScreenRect());
    const Axis r = vertical ? AlongY(c->ScreenRect()) : AlongX(c->ScreenRect());
    const float travel = r.length - v.length;
    if (travel <= 0.0f) {
        return 0.0f;
    }
    const float moved = vertical ? r.start - v.start : v.start - r.start;
    return std::clamp(moved / travel, 0.0f, 1.0f);
}

void ScrollRect::SetNormalizedPosition(float position) {
    const Widget* c = content.get();
    if (c == nullptr) {
        return;
    }
    const Rect view = ScreenRect();
    const Axis v = vertical ? AlongY(view) : AlongX(view);
    const Axis r = vertical ? AlongY(c->ScreenRect()) : AlongX(c->ScreenRect());
    const float moved = std::clamp(position, 0.0f, 1.0f) * std::max(0.0f, r.length - v.length);
    MoveContentTo(vertical ? v.start + moved : v.start - moved, view);
}

bool ScrollRect::MoreBefore() const {
    const Widget* c = content.get();
    if (c == nullptr) {
        return false;
    }
    constexpr float kSlack = 1.0f;  // a pixel of rounding
    const Rect view = ScreenRect();
    const Rect r = c->ScreenRect();
    return vertical ? r.y + r.h > view.y + view.h + kSlack : r.x < view.x - kSlack;
}

bool ScrollRect::MoreAfter() const {
    const Widget* c = content.get();
    if (c == nullptr) {
        return false;
    }
    constexpr float kSlack = 1.0f;
    const Rect view = ScreenRect();
    const Rect r = c->ScreenRect();
    return vertical ? r.y < view.y - kSlack : r.x + r.w > view.x + view.w + kSlack;
}

void ScrollRect::OnLayout(Rect rect, float) {
    // Content that grew or shrank since the last drag is brought back within bounds.
    if (content.get() != nullptr) {
        MoveContentTo(ContentStart(), rect);
    }
}

}  // namespace engine
