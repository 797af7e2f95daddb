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

    // Lower orders are drawn first. A canvas inside another counts its order from the enclosing
    // canvas's (a dialog over the menu it opens on stays just above it wherever the menu moves).
    int sortingOrder = 0;
    // A canvas laid out for wide screens as well: on a screen wider than tall its widgets'
    // reference pixels fit this size (say 2400 x 1200) instead of 1080 x 1920, so they are
    // drawn as large as the height allows. Zero: the 1080 x 1920 reference everywhere.
    Vec2 landscapeReference{};

    // The order the canvas is drawn in: its own plus every enclosing canvas's.
    int DrawOrder() const;
    // Reference pixels to screen pixels for this canvas on a screen of that size.
    float ScaleFor(Vec2 screen) const;
    // Whether the canvas is laid out for a wide screen now.
    bool Landscape(Vec2 screen) const;
};

}  // namespace engine
