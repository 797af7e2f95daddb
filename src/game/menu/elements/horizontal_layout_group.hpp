#pragma once

#include "engine/core/math.hpp"
#include "engine/ui/widget.hpp"

namespace game {

// Lays the active children of a scroll view's content out left to right, in rows
// (column after column when rows > 1), and sizes the content to them. It is the content's
// own widget: put it on the content object instead of a plain Widget. Each child keeps
// its widget's size; the cell is the largest child.
class HorizontalLayoutGroup : public engine::Widget {
  public:
    HorizontalLayoutGroup() : engine::Widget(false) {}

    int rows = 1;
    float spacing = 16.0f;  // reference pixels between cells
    float padding = 16.0f;  // before the first cell and after the last
    // Top to bottom instead: lines of `across` cells each, centred across the content's
    // width, the first line at its top; the content's height follows the lines (a column
    // that scrolls up and down).
    bool downward = false;
    int across = 1;

    // Places the children now; also runs at every layout pass and every frame.
    void Rebuild();

    void OnLayout(engine::Rect rect, float scale) override;
    void Update() override { Rebuild(); }
};

}  // namespace game
