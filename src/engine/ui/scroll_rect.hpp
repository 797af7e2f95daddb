#pragma once

#include "engine/scene/ref.hpp"
#include "engine/ui/ui_event.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

// A scroll view: its rect is the view, its content (a widget inside it) moves along one
// axis with a drag (sideways, or up and down when `vertical`) and stays within bounds.
// Switched off, drags don't scroll it. Only what lies inside the view is drawn and takes the
// pointer.
class ScrollRect : public Widget {
  public:
    Ref<Widget> content;
    // Scrolls up and down instead of sideways.
    bool vertical = false;
    // The new normalised position, whenever the content moves (a drag, a setter, content
    // brought back within bounds), so a scrollbar can follow the view.
    UiEvent<float> onValueChanged;

    void SetScrollEnabled(bool on) { SetEnabled(on); }
    bool scrollEnabled() const { return enabled(); }

    // Moves the content by screen pixels along the view's axis (x, or y upwards), kept so a
    // long content covers the view and a short one stays inside it.
    void ScrollBy(float deltaPixels);
    // 0: content's start at the view's start (its left edge, or its top), 1: the ends
    // together.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float position);
    // The same for a sideways view.
    float horizontalNormalizedPosition() const { return NormalizedPosition(); }
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition(position); }

    void OnLayout(Rect rect, float scale) override;
    // Content scrolled beyond the view is cut at its edges and takes no presses there.
    bool ClipsChildren() const override { return true; }

  private:
    // Puts the content's start (left edge, or top edge) at `start` screen pixels.
    void MoveContentTo(float start, Rect view);
    float ContentStart() const;
};

}  // namespace engine
