/*
 * Turns a label into one DrawText command in screen pixels, or none when it is empty or fully
 * transparent.
 */
#include "engine/ui/text.hpp"

#include "engine/ui/ui_system.hpp"

namespace engine {

void Text::AppendDraw(DrawList& list, Rect rect, float scale, const UiSystem& /*ui*/) const {
    if (text.empty() || color.a <= 0.0f) {
        return;
    }
    DrawText d;
    d.text = text;
    d.fontPx = fontSize * scale;
    d.color = color;
    d.align = align;
    d.wrapWidth = wrap ? rect.w : 0.0f;
    if (clipToRect) {
        d.clip = rect;
    }
    // Anchor and pivot change together, so the same edge of text and rect meet: for x 100 and
    // width 200 the anchor is at 100, 200 or 300, with pivot 0, 0.5 or 1.
    const float cy = rect.y + rect.h * 0.5f;
    switch (align) {
        case TextAlign::Left:
            d.anchor = {rect.x, cy};
            d.pivot = {0.0f, 0.5f};
            break;
        case TextAlign::Center:
            d.anchor = {rect.x + rect.w * 0.5f, cy};
            d.pivot = {0.5f, 0.5f};
            break;
        case TextAlign::Right:
            d.anchor = {rect.x + rect.w, cy};
            d.pivot = {1.0f, 0.5f};
            break;
    }
    list.commands.emplace_back(std::move(d));
}

}  // namespace engine
