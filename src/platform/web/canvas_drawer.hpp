#pragma once

#include "engine/render/draw_list.hpp"

namespace platform {

// Hands a frame's draw list to the page, which draws it on its canvas (scaled from the
// list's size to the canvas).
void DrawOnCanvas(const engine::DrawList& frame);

}  // namespace platform
