#pragma once

#include "engine/core/math.hpp"
#include "engine/render/renderers.hpp"
#include "game/rules/board.hpp"

namespace game {

// The grass field under the board, 9 x 12 cells: a checker of two greens, a grid line on
// every cell edge, a frame around it and a few tufts of grass. Drawn as plain rects (and one
// small picture for the tufts) instead of one picture the size of the board: a picture that
// large costs every drawer a whole rasterisation at each new size (over 60 ms of the first
// frame of a level on a phone's 1080 x 1920 screen), a rect costs nothing to prepare.
class PlaneRenderer : public engine::WorldRenderer {
  public:
    static constexpr int kColumns = rules::kColumns;
    static constexpr int kRows = rules::kRows;

    // Local offset of the field's centre from the object.
    engine::Vec2 offset;

    void AppendDraw(engine::WorldDraw& draw) const override;
};

}  // namespace game
