/*
 * Computes the board's rectangle from the screen size alone, keeping the cells square. A wide
 * screen fits the board between two side columns, while a tall or square one fits it between the
 * top bar and the inventory row.
 */
#include "game/menu/play_screen_layout.hpp"

#include <algorithm>

#include "engine/ui/widget.hpp"
#include "game/menu/menu_prefabs.hpp"
#include "game/rules/board.hpp"

namespace game {
namespace {

// Floats, so that the row to column ratio is not cut by integer division.
constexpr auto kColumns = static_cast<float>(rules::kColumns);
constexpr auto kRows = static_cast<float>(rules::kRows);

}  // namespace

PlayScreenLayout PlayScreenLayout::For(engine::Vec2 screen) {
    PlayScreenLayout layout;
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        layout.board = {0.0f, 0.0f, screen.x, screen.y};
        return layout;
    }
    if (screen.x > screen.y) {
        layout.landscape = true;
        layout.scale =
            std::min(screen.x / kPlayScreenLandscape.x, screen.y / kPlayScreenLandscape.y);
        const float margin = kBoardMargin * layout.scale;
        const float sideMin = kSideColumnMin * layout.scale;
        // At 2400 x 1200 the scale is 1: the height is min(1176, 1280 * 12 / 9) = 1176, the width
        // 882 and each side 759.
        const float height = std::max(
            0.0f,
            std::min(screen.y - 2.0f * margin, (screen.x - 2.0f * sideMin) * kRows / kColumns));
        const float width = height * kColumns / kRows;
        layout.board = {(screen.x - width) * 0.5f, (screen.y - height) * 0.5f, width, height};
        layout.side = (screen.x - width) * 0.5f;
        return layout;
    }
    // Between the bars: the nine columns fill the width where the rows fit, else the rows
    // fill the height the bars leave (the whole height when they leave none).
    layout.scale = engine::Widget::ScaleFor(screen);
    const float top = kTopBarHeight * layout.scale;
    const float bottom = kInventoryRowHeight * layout.scale;
    float free = screen.y - top - bottom;
    float below = bottom;
    if (free <= 0.0f) {
        free = screen.y;
        // The bottom offset goes together with the bars' room, or the board would be pushed up off
        // the screen.
        below = 0.0f;
    }
    float width = screen.x;
    float height = width * kRows / kColumns;
    // At width 1080 the rows want 1440; with only 1200 free, the width shrinks to 900 and the
    // board starts at x = 90.
    if (height > free) {
        height = free;
        width = height * kColumns / kRows;
    }
    layout.board = {(screen.x - width) * 0.5f, below + (free - height) * 0.5f, width, height};
    return layout;
}

}  // namespace game
