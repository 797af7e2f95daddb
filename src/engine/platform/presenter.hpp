#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

// Where a frame's drawing goes: a window, a page's canvas, or nowhere but screenshots.
class Presenter {
  public:
    virtual ~Presenter() = default;

    // Screen size in pixels.
    virtual Vec2 ScreenSize() const = 0;
    // Shows a frame's drawing. A headless backend keeps it only for screenshots.
    virtual void Present(const DrawList& frame) = 0;
    // Whether this backend wants a draw list every frame (a window does, headless not).
    virtual bool DrawsEveryFrame() const = 0;
    // The screen lost its picture (a resize, an expose) since the last Present: the next
    // frame is shown even if nothing in the game moved.
    virtual bool NeedsRedraw() const { return false; }
    // Writes the drawing as a PNG file; false (and an error line) when it cannot.
    virtual bool SaveScreenshot(const DrawList& frame, const std::filesystem::path& file) = 0;
    // The drawing as the bytes of a PNG file, for the game to write through its storage;
    // nothing (and an error line) when this backend cannot.
    virtual std::optional<std::string> ScreenshotPng(const DrawList& frame);
};

}  // namespace engine
