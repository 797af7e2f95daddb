#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/scene/component.hpp"

namespace engine {

// Things drawn in the world, far to near by z; sortingOrder lifts a thing above
// everything of a lower order (debug labels over the board).
class WorldRenderer : public Component {
public:
    int sortingOrder = 0;
};

// A picture on the object's position, sized in world units and tinted by the
// material's main colour.
class SpriteRenderer : public WorldRenderer {
public:
    std::string sprite;
    Color color = Color::White();
    Vec2 size{1.0f, 1.0f};
    Vec2 offset;  // local offset of the picture's centre
};

// A text label in the world.
class TextMesh : public WorldRenderer {
public:
    std::string text;
    float fontSize = 10.0f;       // text height in world units is fontSize * characterSize * 0.1
    float characterSize = 1.0f;
    Color color = Color::White();
    Vec2 pivot{0.5f, 0.5f};
    TextAlign align = TextAlign::Left;
};

// A polyline in world space.
class LineRenderer : public WorldRenderer {
public:
    std::vector<Vec3> points;
    Color startColor = Color::White();
    Color endColor = Color::White();
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    bool useWorldSpace = true;
};

}  // namespace engine
