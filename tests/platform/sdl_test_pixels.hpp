#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

#include "platform/render/sdl_handles.hpp"

namespace platform::testing {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A copy of a surface in a known layout, read with the y-up coordinates draw lists use.
class Pixels {
  public:
    explicit Pixels(SDL_Surface* source)
        : surface_(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0)) {}

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }

    Rgb At(float x, float yUp) const {
        const int col = static_cast<int>(x);
        const int row = surface_->h - 1 - static_cast<int>(yUp);
        const auto* line =
            static_cast<const std::uint8_t*>(surface_->pixels) + row * surface_->pitch;
        const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(line)[col];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
    }

    // Pixels brighter than mid-grey in the box [x0, x1) x [y0, y1), y up.
    int BrightIn(int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Rgb c = At(static_cast<float>(x), static_cast<float>(y));
                count += (c.r + c.g + c.b) > 3 * 128 ? 1 : 0;
            }
        }
        return count;
    }

  private:
    SurfacePtr surface_;
};

}  // namespace platform::testing
