#pragma once

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class GameObject;
class UiSystem;

// A rectangle of the interface, laid out in reference pixels of a 1080 x 1920
// screen and scaled uniformly to the window. The first widget on an object lays
// the object out; further widgets on it (an image and a button) share its rect.
// Layout writes the rect's centre into the object's position, so an interface
// element's position is its screen position in pixels.
class Widget : public Component {
  public:
    static constexpr Vec2 kReferenceSize{1080.0f, 1920.0f};

    Vec2 anchor{0.5f, 0.5f};  // point of the parent rect (0..1) the widget hangs from
    Vec2 pivot{0.5f, 0.5f};   // point of the widget (0..1) placed on the anchor
    Vec2 offset{};            // reference pixels from the anchor to the pivot
    Vec2 size{100.0f, 100.0f};
    bool stretch = false;  // fill the parent rect, ignoring the fields above
    // The width follows the parent's: its width plus size.x (negative leaves room beside it),
    // so a bar spans a wide screen instead of keeping the reference width.
    bool stretchWidth = false;
    bool manualPosition = false;  // the object's position (screen px) is the centre
    bool raycastTarget = true;    // takes the pointer

    Widget() : Component(DrawRole::Interface) {}
    explicit Widget(bool takesPointer)
        : Component(DrawRole::Interface), raycastTarget(takesPointer) {}

    // Sets anchor, pivot, offset and size at once.
    Widget& Place(Vec2 anchorAt, Vec2 pivotAt, Vec2 offsetBy, Vec2 sizeOf);
    Widget& Stretch();

    // The rect in screen pixels, origin at the bottom-left.
    Rect ScreenRect() const;
    // This widget's rect inside a parent rect, at a reference-to-screen scale.
    Rect RectIn(Rect parent, float scale) const;
    // Reference pixels to screen pixels for a screen size: fits 1080 x 1920 inside it.
    static float ScaleFor(Vec2 screen);
    // Reference pixels to screen pixels for this widget now: its canvas's (which may lay
    // itself out for wide screens, Canvas::landscapeReference).
    float Scale() const;
    // Whether this widget's canvas is laid out for a wide screen now.
    bool Landscape() const;
    // The widget that lays out an object (its first one), if any.
    static Widget* LayoutOf(const GameObject& object);

    // Called by the layout pass with this object's rect before its children are laid
    // out; widgets that arrange their children (a scrollbar's handle) do it here.
    virtual void OnLayout(Rect rect, float scale);
    // Called on every laid-out widget before any of them is drawn (a button tints its image).
    virtual void BeforeDraw() const {}
    // Adds this widget's drawing for its rect, laid out at that scale (its canvas's); widgets
    // that only take input draw nothing.
    virtual void AppendDraw(DrawList& list, Rect rect, float scale, const UiSystem& ui) const;
    // Whether what lies inside this widget (its children) is shown, and takes the pointer,
    // only within its rect: a scroll view's viewport.
    virtual bool ClipsChildren() const { return false; }

    void OnEnable() override;
};

}  // namespace engine
