#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/sdl_handles.hpp"

namespace platform {

// Reads back what the renderer has drawn (before presenting) and writes it as an RGB PNG.
// False, with an error line, when it cannot.
bool SavePng(SDL_Renderer* renderer, const std::filesystem::path& file);
// The same picture as the bytes of a PNG file, for the game's storage to write.
std::optional<std::string> EncodePng(SDL_Renderer* renderer);
// Any surface as an RGB PNG file (the gallery's contact sheet). False, with an error line.
bool SaveSurfacePng(SDL_Surface& surface, const std::filesystem::path& file);
// A PNG file as an RGBA surface; null, with SDL's error set, when it cannot be read.
SurfacePtr LoadPng(const std::filesystem::path& file);

}  // namespace platform
