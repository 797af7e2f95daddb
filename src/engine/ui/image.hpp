#pragma once

#include <string>

#include "engine/core/math.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

// A picture filling its rect, or a plain coloured panel when it has no picture.
class Image : public Widget {
  public:
    Image() = default;
    explicit Image(std::string picture, Color tint = Color::White())
        : sprite(std::move(picture)), color(tint) {}

    std::string sprite;  // picture name; empty: a plain panel of the colour
    Color color = Color::White();
    bool preserveAspect = false;  // fit the picture inside the rect instead of filling it
    float aspect = 0.0f;          // picture width / height; 0: ask the interface system

    // Tint of the button or toggle that drives this image (pressed, disabled).
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

    void AppendDraw(DrawList& list, Rect rect, float scale, const UiSystem& ui) const override;

  private:
    Color stateTint_ = Color::White();
};

}  // namespace engine
