#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Reads back what the renderer has drawn (before presenting) and writes it as an RGB PNG.
// False, with an error line, when it cannot.
bool SavePng(SDL_Renderer* renderer, const std::filesystem::path& file);
// The same picture as the bytes of a PNG file, for the game's storage to write.
std::optional<std::string> EncodePng(SDL_Renderer* renderer);

}  // namespace platform
