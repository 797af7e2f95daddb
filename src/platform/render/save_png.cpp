#include "platform/render/save_png.hpp"

#include <SDL2/SDL_image.h>

#include <string>

#include "engine/log/log.hpp"
#include "platform/render/sdl_handles.hpp"

namespace platform {

bool SavePng(SDL_Renderer* renderer, const std::filesystem::path& file) {
    const auto fail = [&file](const std::string& what) {
        engine::Log::Error("Cannot save screenshot " + file.string() + ": " + what + ": " +
                           SDL_GetError());
        return false;
    };
    if (renderer == nullptr) {
        SDL_SetError("no renderer");
        return fail("nothing to read");
    }
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        return fail("no output size");
    }
    // RGB without alpha: a screenshot is what the player sees, whatever the target's alpha.
    SurfacePtr shot{SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24)};
    if (!shot) {
        return fail("no surface");
    }
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) !=
        0) {
        return fail("cannot read pixels");
    }
    if (IMG_SavePNG(shot.get(), file.string().c_str()) != 0) {
        return fail("cannot write");
    }
    return true;
}

}  // namespace platform
