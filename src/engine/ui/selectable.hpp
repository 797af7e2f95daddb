#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

class Image;

// A widget the player presses: a button, a toggle, a drop-down, a scrollbar.
// A press on any widget inside it (its label, its picture) goes to it.
class Selectable : public Widget {
  public:
    bool interactable = true;  // pressable; when false it ignores the pointer
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The image tinted by the press state; none: the image on this object.
    Ref<Image> targetGraphic;

    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Held down by the pointer, which is over it.
    bool IsPressed() const;
    // The tint of the press state, put on the target graphic before drawing.
    void ApplyStateTint() const;
    void BeforeDraw() const override { ApplyStateTint(); }

    // Pointer routing, called by the interface system on an interactable widget.
    virtual void OnPointerDown(Vec2) {}
    virtual void OnDragTo(Vec2) {}
    // The pointer was pressed and released over it.
    virtual void OnClick() {}
};

}  // namespace engine
