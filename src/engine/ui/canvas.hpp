#pragma once

#include "engine/scene/component.hpp"

namespace engine {

// Root of a tree of widgets covering the screen. Canvases are drawn above the
// world, lowest sorting order first; inside one, later objects are on top.
class Canvas : public Component {
  public:
    Canvas() = default;
    explicit Canvas(int order) : sortingOrder(order) {}

    int sortingOrder = 0;
};

}  // namespace engine
