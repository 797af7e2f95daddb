#pragma once

#include <string>

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

// A text label inside its rect, centred vertically, wrapped to the rect's width.
class Text : public Widget {
  public:
    Text() : Widget(false) {}
    explicit Text(std::string content) : Widget(false), text(std::move(content)) {}

    std::string text;
    float fontSize = 36.0f;  // reference pixels
    Color color = Color::Black();
    TextAlign align = TextAlign::Center;
    bool wrap = true;
    // Cut at the rect's edges: a text longer than its box never runs over its neighbours.
    bool clipToRect = false;

    void AppendDraw(DrawList& list, Rect rect, float scale, const UiSystem& ui) const override;
};

}  // namespace engine
