#include "platform/render/svg_raster.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace platform {
namespace {

// Stripes and a circle, so bands that do not line up would show.
const std::string kPicture = R"(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="0 0 300 200">
  <rect width="300" height="200" fill="#204060"/>
  <path d="M0 0L300 200M0 200L300 0" stroke="#ffcc00" stroke-width="9"/>
  <circle cx="150" cy="100" r="70" fill="#ff0000" fill-opacity="0.5"/>
</svg>)";

std::uint32_t PixelAt(const SDL_Surface& s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) +
                                                  y * s.pitch)[x];
}

TEST(SvgSource, ReadsTheViewBoxAndRefusesWhatIsNoPicture) {
    const auto source = SvgSource::Parse(kPicture);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->viewWidth(), 300.0f);
    EXPECT_EQ(source->viewHeight(), 200.0f);
    EXPECT_FALSE(SvgSource::Parse("<html></html>"));
    EXPECT_FALSE(SvgSource::Parse("<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>"));
    const auto sized = SvgSource::Parse("<svg width='40' height='20'><rect/></svg>");
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->viewWidth(), 40.0f);
}

// A large picture cut into bands on several threads comes out as one pass would draw it,
// at any size, square or not.
TEST(SvgSource, BandsOnThreadsMatchOnePass) {
    const auto source = SvgSource::Parse(kPicture);
    ASSERT_TRUE(source);
    for (const auto& size : {std::pair{600, 400}, std::pair{420, 700}}) {
        // Named copies: clang 14 cannot capture structured bindings in the lambda below.
        const int w = size.first;
        const int h = size.second;
        std::vector<RasterJob> jobs(1);
        jobs[0].source = &*source;
        jobs[0].width = w;
        jobs[0].height = h;
        RasteriseAll(jobs, 4, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(jobs[0].surface) << jobs[0].error;
        EXPECT_TRUE(jobs[0].opaque);

        // However many threads share the bands, the pixels are the same.
        std::vector<RasterJob> alone(1);
        alone[0].source = &*source;
        alone[0].width = w;
        alone[0].height = h;
        RasteriseAll(alone, 1, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(alone[0].surface);
        EXPECT_EQ(std::memcmp(alone[0].surface->pixels, jobs[0].surface->pixels,
                              static_cast<std::size_t>(h) * jobs[0].surface->pitch),
                  0);

        const SurfacePtr pass = source->RasteriseRows(w, h, 0, h);
        ASSERT_TRUE(pass);
        const SurfacePtr onePass{SDL_ConvertSurfaceFormat(pass.get(), SDL_PIXELFORMAT_ARGB8888, 0)};
        ASSERT_TRUE(onePass);
        ASSERT_EQ(jobs[0].surface->w, w);
        ASSERT_EQ(jobs[0].surface->h, h);
        // The rasteriser steps along each edge in fixed point from where the edge enters
        // the band, so a long edge drawn in one pass drifts by up to a pixel or two near its
        // end (bands drift less): the two strokes and the circle edge here. Away from edges
        // the pictures must agree.
        const auto uniformAround = [&](int x, int y) {
            const std::uint32_t centre = PixelAt(*onePass, x, y);
            for (int dy = -3; dy <= 3; ++dy) {
                for (int dx = -3; dx <= 3; ++dx) {
                    const int nx = std::clamp(x + dx, 0, w - 1);
                    const int ny = std::clamp(y + dy, 0, h - 1);
                    if (PixelAt(*onePass, nx, ny) != centre) {
                        return false;
                    }
                }
            }
            return true;
        };
        int edgeNoise = 0;
        int inside = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint32_t a = PixelAt(*jobs[0].surface, x, y);
                const std::uint32_t b = PixelAt(*onePass, x, y);
                int diff = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    diff = std::max(diff, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                                   static_cast<int>((b >> shift) & 0xFF)));
                }
                if (diff > 2) {
                    ++edgeNoise;
                    inside += uniformAround(x, y) ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(inside, 0) << w << "x" << h;
        EXPECT_LT(edgeNoise, w * h / 25) << w << "x" << h;
    }
}

TEST(SvgSource, ABrokenPictureIsAnErrorNotACrash) {
    const auto source = SvgSource::Parse(
        "<svg width='10' height='10'><path d='M0 0L"
        "</svg>");
    ASSERT_TRUE(source);
    std::vector<RasterJob> jobs(1);
    jobs[0].source = &*source;
    jobs[0].width = 300;
    jobs[0].height = 300;
    RasteriseAll(jobs, 2, SDL_PIXELFORMAT_ARGB8888);
    if (jobs[0].surface) {
        EXPECT_EQ(jobs[0].surface->w, 300);  // the rasteriser drew what it could read
    } else {
        EXPECT_FALSE(jobs[0].error.empty());
    }
}

}  // namespace
}  // namespace platform
