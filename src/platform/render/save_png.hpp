#pragma once

#include <SDL2/SDL.h>

#include <filesystem>

namespace platform {

// Reads back what the renderer has drawn (before presenting) and writes it as an RGB PNG.
// False, with an error line, when it cannot.
bool SavePng(SDL_Renderer* renderer, const std::filesystem::path& file);

}  // namespace platform
