#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

// A frame's drawing in screen pixels, origin at the bottom-left, y up; drawn in order.
// A command with a clip draws only inside that screen rect (what a scroll view shows);
// one without draws anywhere.
enum class TextAlign { Left, Center, Right };

struct DrawSprite {
    std::string picture;  // name of an SVG file in the sprite folder, without extension
    Vec2 center;
    Vec2 size;              // pixels
    float rotation = 0.0f;  // degrees, counter-clockwise
    Color tint = Color::White();
    std::optional<Rect> clip{};
    bool operator==(const DrawSprite&) const = default;
};

struct DrawText {
    std::string text;
    Vec2 anchor;             // the point the text box is placed at
    Vec2 pivot{0.5f, 0.5f};  // which point of the text box sits on the anchor
    float fontPx = 24.0f;
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    float wrapWidth = 0.0f;  // 0: one line per line break
    std::optional<Rect> clip{};
    bool operator==(const DrawText&) const = default;
};

struct DrawLine {
    Vec2 from;
    Vec2 to;
    float width = 1.0f;
    Color color = Color::White();
    std::optional<Rect> clip{};
    bool operator==(const DrawLine&) const = default;
};

struct DrawRect {
    Rect rect;
    Color color = Color::White();
    std::optional<Rect> clip{};
    bool operator==(const DrawRect&) const = default;
};

using DrawCommand = std::variant<DrawSprite, DrawText, DrawLine, DrawRect>;

// The part of two rects they share (zero width or height when they do not meet).
constexpr Rect Overlap(Rect a, Rect b) {
    const float x0 = a.x > b.x ? a.x : b.x;
    const float y0 = a.y > b.y ? a.y : b.y;
    const float x1 = a.x + a.w < b.x + b.w ? a.x + a.w : b.x + b.w;
    const float y1 = a.y + a.h < b.y + b.h ? a.y + a.h : b.y + b.h;
    return Rect{x0, y0, x1 > x0 ? x1 - x0 : 0.0f, y1 > y0 ? y1 - y0 : 0.0f};
}

inline const std::optional<Rect>& ClipOf(const DrawCommand& command) {
    return std::visit([](const auto& c) -> const std::optional<Rect>& { return c.clip; }, command);
}

// Cuts a command to a screen rect, within any clip it has already.
inline void ClipTo(DrawCommand& command, Rect clip) {
    std::visit([clip](auto& c) { c.clip = c.clip ? Overlap(*c.clip, clip) : clip; }, command);
}

struct DrawList {
    int width = 0;
    int height = 0;
    Color clear = Color::Black();
    std::vector<DrawCommand> commands;
    bool operator==(const DrawList&) const = default;
};

}  // namespace engine
