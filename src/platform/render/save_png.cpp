/*
 * Carries pictures between SDL and PNG through libpng's simplified image calls. A renderer's
 * pixels are first copied into an RGB surface, which is then written to a file or a string; a
 * surface already at hand is converted to RGB and written the same way. Loading goes the other way
 * and yields RGBA. Saving and encoding log their failures, while loading leaves the reason in
 * SDL's error.
 */
#include "platform/render/save_png.hpp"

#include <png.h>

#include <string>

#include "engine/log/log.hpp"
#include "platform/render/sdl_handles.hpp"

namespace platform {
namespace {

// What the renderer has drawn, as RGB without alpha: a screenshot is what the player sees,
// whatever the target's alpha. Null, with an error line naming what, when it cannot.
SurfacePtr ReadBack(SDL_Renderer* renderer, const std::string& what) {
    const auto fail = [&what](const std::string& why) {
        engine::Log::Error("Cannot save screenshot " + what + ": " + why + ": " + SDL_GetError());
        return SurfacePtr{};
    };
    if (renderer == nullptr) {
        // No SDL call has failed at this point, so the reason is set by hand for fail to append.
        SDL_SetError("no renderer");
        return fail("nothing to read");
    }
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        return fail("no output size");
    }
    // Rows may be padded: at 3 bytes a pixel a width of 5 needs 15 bytes, which SDL can round up
    // to 16. So the surface's own pitch goes along with its pixels.
    SurfacePtr shot{SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24)};
    if (!shot) {
        return fail("no surface");
    }
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) !=
        0) {
        return fail("cannot read pixels");
    }
    return shot;
}

// A surface as the RGB (or RGBA) rows libpng reads; null, with SDL's error, when it cannot
// be converted.
SurfacePtr AsRgb(SDL_Surface* surface) {
    // A surface already in RGB24 is still copied, because the returned pointer frees what it holds
    // and the caller keeps its own surface.
    if (surface->format->format == SDL_PIXELFORMAT_RGB24) {
        return SurfacePtr{SDL_DuplicateSurface(surface)};
    }
    return SurfacePtr{SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0)};
}

png_image RgbImage(const SDL_Surface& surface) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.w);
    image.height = static_cast<png_uint_32>(surface.h);
    image.format = PNG_FORMAT_RGB;
    return image;
}

}  // namespace

bool SavePng(SDL_Renderer* renderer, const std::filesystem::path& file) {
    const SurfacePtr shot = ReadBack(renderer, file.string());
    return shot && SaveSurfacePng(*shot, file);
}

bool SaveSurfacePng(SDL_Surface& surface, const std::filesystem::path& file) {
    const SurfacePtr rgb = AsRgb(&surface);
    if (!rgb) {
        engine::Log::Error("Cannot save " + file.string() + ": " + SDL_GetError());
        return false;
    }
    png_image image = RgbImage(*rgb);
    // Rows of 8-bit samples: the stride counts bytes.
    if (png_image_write_to_file(&image, file.string().c_str(), 0, rgb->pixels, rgb->pitch,
                                nullptr) == 0) {
        engine::Log::Error("Cannot save " + file.string() + ": cannot write: " + image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

std::optional<std::string> EncodePng(SDL_Renderer* renderer) {
    const SurfacePtr shot = ReadBack(renderer, "(in memory)");
    if (!shot) {
        return std::nullopt;
    }
    png_image image = RgbImage(*shot);
    png_alloc_size_t bytes = 0;
    // Asked once for the size, then written into a buffer of that size.
    if (png_image_write_get_memory_size(image, bytes, 0, shot->pixels, shot->pitch, nullptr) == 0) {
        engine::Log::Error(std::string("Cannot encode screenshot: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    std::string png(bytes, '\0');
    // The size pass ran a whole encode on the struct, so the write starts from a fresh one.
    image = RgbImage(*shot);
    if (png_image_write_to_memory(&image, png.data(), &bytes, 0, shot->pixels, shot->pitch,
                                  nullptr) == 0) {
        engine::Log::Error(std::string("Cannot encode screenshot: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    png.resize(bytes);
    return png;
}

SurfacePtr LoadPng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.string().c_str()) == 0) {
        SDL_SetError("cannot read %s: %s", file.string().c_str(), image.message);
        return {};
    }
    // Set between the two read calls: the header has given the size, and this makes libpng convert
    // grey, palette or 16-bit files to four bytes a pixel, in RGBA32's byte order.
    image.format = PNG_FORMAT_RGBA;
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                      static_cast<int>(image.height), 32,
                                                      SDL_PIXELFORMAT_RGBA32)};
    if (!surface) {
        // A begun read holds libpng state until it is finished or freed; the finish call below
        // releases it itself, even when it fails.
        png_image_free(&image);
        return {};
    }
    if (png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr) == 0) {
        SDL_SetError("cannot read %s: %s", file.string().c_str(), image.message);
        return {};
    }
    return surface;
}

}  // namespace platform
