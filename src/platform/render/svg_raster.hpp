#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/sdl_handles.hpp"

namespace platform {

// A picture's SVG text, read once, with its root element taken apart so that any part of it
// can be rasterised at any width and height (aspect not kept: the picture fills the size it
// is drawn at, as a stretched texture would, but sharp).
class SvgSource {
  public:
    // Nullopt when the text has no <svg> element or no size to read.
    static std::optional<SvgSource> Parse(std::string text);

    // Rows [top, top + rows) of the picture stretched to width x height pixels; null (with
    // SDL_image's error) when the rasteriser refuses.
    SurfacePtr RasteriseRows(int width, int height, int top, int rows) const;

    float viewWidth() const { return viewW_; }
    float viewHeight() const { return viewH_; }

  private:
    std::string head_;  // up to the root element's attributes
    std::string rest_;  // from the end of its attributes on
    float viewX_ = 0.0f;
    float viewY_ = 0.0f;
    float viewW_ = 0.0f;
    float viewH_ = 0.0f;
};

// One picture to rasterise for the frame.
struct RasterJob {
    const SvgSource* source = nullptr;
    int width = 0;
    int height = 0;
    SurfacePtr surface;   // filled by RasteriseAll; null when it failed
    bool opaque = false;  // every pixel fully covered
    std::string error;
};

// Rasterises every job into a surface of the given 32-bit pixel format, the large ones cut
// into bands (by their size alone), on up to `workers` threads. `done(index)` is called on
// the calling thread for each job as soon as it is finished (surface made or error set), in
// the order they finish.
void RasteriseAll(std::vector<RasterJob>& jobs, unsigned workers, Uint32 format,
                  const std::function<void(std::size_t)>& done = {});

}  // namespace platform
