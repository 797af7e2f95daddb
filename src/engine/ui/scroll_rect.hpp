#pragma once

#include "engine/scene/ref.hpp"
#include "engine/ui/ui_event.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

// A horizontal scroll view: its rect is the view, its content (a widget inside it)
// moves sideways with a drag and stays within bounds. Switched off, drags don't
// scroll it. Only what lies inside the view is drawn and takes the pointer.
class ScrollRect : public Widget {
  public:
    Ref<Widget> content;
    // The new horizontal normalised position, whenever the content moves (a drag, a setter,
    // content brought back within bounds), so a scrollbar can follow the view.
    UiEvent<float> onValueChanged;

    void SetScrollEnabled(bool on) { SetEnabled(on); }
    bool scrollEnabled() const { return enabled(); }

    // Moves the content by screen pixels, kept so a wide content covers the view
    // and a narrow one stays inside it.
    void ScrollBy(float dxPixels);
    // 0: content's left edge at the view's left, 1: right edges together.
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);

    void OnLayout(Rect rect, float scale) override;
    // Content scrolled beyond the view is cut at its edges and takes no presses there.
    bool ClipsChildren() const override { return true; }

  private:
    void MoveContentTo(float left, Rect view);
};

}  // namespace engine
