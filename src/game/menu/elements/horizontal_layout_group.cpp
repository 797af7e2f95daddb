/*
 * Arranges child widgets in a grid of equal cells and sizes the content along its scrolling
 * direction. Rebuild first gathers the children that take part and finds the largest width and
 * height among them, then gives each a centre point from its index. No state is carried from one
 * call to the next, so repeating it with the same children gives the same layout.
 */
#include "game/menu/elements/horizontal_layout_group.hpp"

#include <algorithm>
#include <vector>

#include "engine/scene/game_object.hpp"

namespace game {

void HorizontalLayoutGroup::Rebuild() {
    std::vector<engine::Widget*> items;
    engine::Vec2 cell{0.0f, 0.0f};
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf()) {
            continue;
        }
        engine::Widget* w = engine::Widget::LayoutOf(*child);
        // A child without a widget, or one that stretches, takes no cell and does not affect the
        // cell's size.
        if (w == nullptr || w->stretch) {
            continue;
        }
        items.push_back(w);
        cell.x = std::max(cell.x, w->size.x);
        cell.y = std::max(cell.y, w->size.y);
    }
    if (downward) {
        // At least one per line, since the count is a divisor below.
        const int perLine = std::max(1, across);
        // Rounds up: 7 items at 3 per line make (7 + 2) / 3 = 3 lines, the last one holding a
        // single item.
        const int lines = (static_cast<int>(items.size()) + perLine - 1) / perLine;
        const float line = perLine * cell.x + (perLine - 1) * spacing;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int row = static_cast<int>(i) / perLine;
            const int column = static_cast<int>(i) % perLine;
            engine::Widget& w = *items[i];
            w.anchor = {0.5f, 1.0f};
            w.pivot = {0.5f, 0.5f};
            w.manualPosition = false;
            // Measured from the top centre. With 3 across, cells 100 wide and spacing 16, a line
            // is 332 wide and its centres lie at -116, 0 and 116.
            w.offset = {-line * 0.5f + column * (cell.x + spacing) + cell.x * 0.5f,
                        -(padding + row * (cell.y + spacing) + cell.y * 0.5f)};
        }
        // Only the height is set. The empty case is separate because the formula would count a
        // spacing of -1 gaps.
        size.y = lines == 0 ? 0.0f : 2.0f * padding + lines * cell.y + (lines - 1) * spacing;
        return;
    }
    const int perColumn = std::max(1, rows);
    const int columns = (static_cast<int>(items.size()) + perColumn - 1) / perColumn;
    // Rows are centred on the content's middle line, the first row on top.
    const float block = perColumn * cell.y + (perColumn - 1) * spacing;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int column = static_cast<int>(i) / perColumn;
        const int row = static_cast<int>(i) % perColumn;
        engine::Widget& w = *items[i];
        w.anchor = {0.0f, 0.5f};
        w.pivot = {0.5f, 0.5f};
        w.manualPosition = false;
        // Measured from the left middle. With 2 rows of cells 100 high and spacing 16, the block
        // is 216 high and the row centres lie at 58 and -58.
        w.offset = {padding + column * (cell.x + spacing) + cell.x * 0.5f,
                    block * 0.5f - row * (cell.y + spacing) - cell.y * 0.5f};
    }
    size.x = columns == 0 ? 0.0f : 2.0f * padding + columns * cell.x + (columns - 1) * spacing;
}

// The given rectangle and scale are not needed, as places depend only on the children's sizes and
// this widget's own fields.
void HorizontalLayoutGroup::OnLayout(engine::Rect, float) {
    Rebuild();
}

}  // namespace game
