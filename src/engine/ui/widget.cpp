/*
 * Works out where interface widgets sit on the screen. Sizes and offsets are held in reference
 * pixels and multiplied by one scale, taken from the nearest canvas above or, without one, from
 * the plain fit to the window. ScreenRect climbs the parents to that canvas, then comes back down,
 * handing each rect to RectIn as the parent of the next. OnEnable uses the result to position an
 * object ahead of the layout pass.
 */
#include "engine/ui/widget.hpp"

#include <algorithm>
#include <vector>

#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

Widget& Widget::Place(Vec2 anchorAt, Vec2 pivotAt, Vec2 offsetBy, Vec2 sizeOf) {
    anchor = anchorAt;
    pivot = pivotAt;
    offset = offsetBy;
    size = sizeOf;
    stretch = false;
    return *this;
}

Widget& Widget::Stretch() {
    stretch = true;
    return *this;
}

// The smaller ratio wins, so neither side overflows: 540 x 1920 gives min(0.5, 1) = 0.5.
float Widget::ScaleFor(Vec2 screen) {
    return std::min(screen.x / kReferenceSize.x, screen.y / kReferenceSize.y);
}

// The cast is unchecked: it relies on the Interface role being carried by widgets alone.
Widget* Widget::LayoutOf(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->drawRole() == DrawRole::Interface && !c->destroyed()) {
            return static_cast<Widget*>(c.get());
        }
    }
    return nullptr;
}

Rect Widget::RectIn(Rect parent, float scale) const {
    if (stretch) {
        return parent;
    }
    Vec2 px = size * scale;
    // With a parent 2000 wide, size.x -200 and scale 0.5, the width is 2000 - 100 = 1900; the
    // clamp stops a narrow parent from giving a negative one.
    if (stretchWidth) {
        px.x = std::max(0.0f, parent.w + px.x);
    }
    // Anchor, pivot and offset play no part here, but size and stretchWidth still do.
    if (manualPosition) {
        const Vec2 centre = transform().position().xy();
        return {centre.x - px.x * 0.5f, centre.y - px.y * 0.5f, px.x, px.y};
    }
    const Vec2 at{parent.x + anchor.x * parent.w + offset.x * scale,
                  parent.y + anchor.y * parent.h + offset.y * scale};
    return {at.x - pivot.x * px.x, at.y - pivot.y * px.y, px.x, px.y};
}

float Widget::Scale() const {
    const Vec2 screen = runtime().screenSize();
    const auto* canvas = gameObject().GetComponentInParent<Canvas>();
    return canvas != nullptr ? canvas->ScaleFor(screen) : ScaleFor(screen);
}

bool Widget::Landscape() const {
    const auto* canvas = gameObject().GetComponentInParent<Canvas>();
    return canvas != nullptr && canvas->Landscape(runtime().screenSize());
}

Rect Widget::ScreenRect() const {
    const Vec2 screen = runtime().screenSize();
    float scale = ScaleFor(screen);
    Rect rect{0.0f, 0.0f, screen.x, screen.y};
    // The chain of objects from the nearest canvas (whose rect is the screen) down to here.
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
        // The canvas's own object stays out of the chain, so a widget sitting on it gets the whole
        // screen.
        if (const auto* canvas = o->GetComponent<Canvas>()) {
            scale = canvas->ScaleFor(screen);
            break;
        }
        chain.push_back(o);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // An object without a widget leaves the rect as it was, so its children are laid out in
        // the nearest ancestor that has one.
        if (const Widget* w = LayoutOf(**it)) {
            rect = w->RectIn(rect, scale);
        }
    }
    return rect;
}

void Widget::OnLayout(Rect, float) {}

void Widget::AppendDraw(DrawList&, Rect, float, const UiSystem&) const {}

void Widget::OnEnable() {
    // Placed at once, so code that runs before the next layout pass sees its position.
    if (LayoutOf(gameObject()) == this && !manualPosition) {
        // Layout decides x and y only; the object keeps its depth.
        const Vec3 p = transform().position();
        transform().SetPosition(Vec3(ScreenRect().Center(), p.z));
    }
}

}  // namespace engine
