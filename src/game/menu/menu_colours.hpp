#pragma once

#include "engine/core/math.hpp"

namespace game {

// Behind every full-screen menu. The window appears in it before the first frame is drawn,
// so the start menu comes in over the colour the player already sees.
inline constexpr engine::Color kMenuBackground = engine::Color::Rgb(0x9ccc65);

}  // namespace game
