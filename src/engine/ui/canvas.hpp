#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

// Root of a tree of widgets covering the screen. Canvases are drawn above the
// world, lowest sorting order first; inside one, later objects are on top.
class Canvas : public Component {
  public:
    Canvas() : Component(DrawRole::Canvas) {}
    explicit Canvas(int order) : Component(DrawRole::Canvas), sortingOrder(order) {}

    int sortingOrder = 0;
    // A canvas laid out for wide screens as well: on a screen wider than tall its widgets'
    // reference pixels fit this size (say 2400 x 1200) instead of 1080 x 1920, so they are
    // drawn as large as the height allows. Zero: the 1080 x 1920 reference everywhere.
    Vec2 landscapeReference{};

    // Reference pixels to screen pixels for this canvas on a screen of that size.
    float ScaleFor(Vec2 screen) const;
    // Whether the canvas is laid out for a wide screen now.
    bool Landscape(Vec2 screen) const;
};

}  // namespace engine
