#pragma once

#include <SDL2/SDL.h>

#include "engine/core/math.hpp"

namespace platform {

// Gives a window that is not shown yet a background the display server paints itself as
// the window appears, so it shows up in the game's colour at once instead of unpainted
// until the first frame is drawn (the way toolkit windows do). Only on X11; false
// elsewhere, where the window appears as before.
bool SetWindowBackground(SDL_Window& window, engine::Color colour);
// Back to no background once the game draws the window: a background would be painted
// over the game's last frame at every resize, before the game draws it again.
void ClearWindowBackground(SDL_Window& window);

}  // namespace platform
