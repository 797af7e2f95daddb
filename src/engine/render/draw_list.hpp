#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

// A frame's drawing in screen pixels, origin at the bottom-left, y up; drawn in order.
enum class TextAlign { Left, Center, Right };

struct DrawSprite {
    std::string picture;  // name of an SVG file in the sprite folder, without extension
    Vec2 center;
    Vec2 size;              // pixels
    float rotation = 0.0f;  // degrees, counter-clockwise
    Color tint = Color::White();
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
    bool operator==(const DrawText&) const = default;
};

struct DrawLine {
    Vec2 from;
    Vec2 to;
    float width = 1.0f;
    Color color = Color::White();
    bool operator==(const DrawLine&) const = default;
};

struct DrawRect {
    Rect rect;
    Color color = Color::White();
    bool operator==(const DrawRect&) const = default;
};

using DrawCommand = std::variant<DrawSprite, DrawText, DrawLine, DrawRect>;

struct DrawList {
    int width = 0;
    int height = 0;
    Color clear = Color::Black();
    std::vector<DrawCommand> commands;
    bool operator==(const DrawList&) const = default;
};

}  // namespace engine
