#pragma once

#include "engine/core/math.hpp"

namespace game {

// The play screen's reference size on a screen wider than tall (the game menu's canvas
// lays itself out to it there, engine::Canvas::landscapeReference).
inline constexpr engine::Vec2 kPlayScreenLandscape{2400.0f, 1200.0f};
// Each side column beside the board keeps at least this many reference pixels.
inline constexpr float kSideColumnMin = 560.0f;
// Reference pixels between the board and the screen's top and bottom edges, in landscape.
inline constexpr float kBoardMargin = 12.0f;

// Where the play screen puts the board and its bars on a screen of a size (pixels, origin
// bottom-left). On a tall screen the top bar and the inventory row span the width above and
// below the board; on a wide one (a phone turned, a desktop window wider than tall) the board
// stands at full height in the middle, the top bar's items in a column on its left and the
// inventory in a column on its right. The camera fit and the game menu's layout both follow
// it, so the board always lies where the bars leave room.
struct PlayScreenLayout {
    bool landscape = false;
    // The play screen's reference pixels to screen pixels.
    float scale = 1.0f;
    // The screen pixels the 9 x 12 cells fill.
    engine::Rect board;
    // In landscape, the screen pixels of each side column (from the screen's edge to the
    // board's).
    float side = 0.0f;

    static PlayScreenLayout For(engine::Vec2 screen);
};

}  // namespace game
