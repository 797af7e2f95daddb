#pragma once

#include "engine/scene/component.hpp"

namespace engine {

// Root of a tree of widgets covering the screen. Canvases are drawn above the
// world, lowest sorting order first; inside one, later objects are on top.
class Canvas : public Component {
  public:
    Canvas() : Component(DrawRole::Canvas) {}
    explicit Canvas(int order) : Component(DrawRole::Canvas), sortingOrder(order) {}

    int sortingOrder = 0;
};

}  // namespace engine
