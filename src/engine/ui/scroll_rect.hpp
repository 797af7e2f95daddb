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
    // How far (screen pixels) a press travels along the axis before the view scrolls; 0: the
    // interface's own threshold. A view whose content has gestures of its own across the
    // axis (pulling a piece up out of the inventory row) waits as long as they do.
    float dragThresholdPx = 0.0f;
    // The new normalised position, whenever the content moves (a drag, a setter, content
    // brought back within bounds), so a scrollbar can follow the view.
    UiEvent<float> onValueChanged;

    void SetScrollEnabled(bool on) { SetEnabled(on); }
    bool scrollEnabled() const { return enabled(); }

    // Moves the content by screen pixels along the view's axis (x, or y upwards), kept so a
    // long content covers the view; a content that fits stays at the view's start.
    void ScrollBy(float deltaPixels);
    // 0: content's start at the view's start (its left edge, or its top), 1: the ends
    // together.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float position);
    // The same for a sideways view.
    float horizontalNormalizedPosition() const { return NormalizedPosition(); }
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition(position); }

    // Whether the content goes on past the view's start or past its end (a long content
    // scrolled partway): what a row shows to say it scrolls.
    bool MoreBefore() const;
    bool MoreAfter() const;

    void OnLayout(Rect rect, float scale) override;
    // Content scrolled beyond the view is cut at its edges and takes no presses there.
    bool ClipsChildren() const override { return true; }

  private:
    // Puts the content's start (left edge, or top edge) at `start` screen pixels.
    void MoveContentTo(float start, Rect view);
    float ContentStart() const;
};

}  // namespace engine
