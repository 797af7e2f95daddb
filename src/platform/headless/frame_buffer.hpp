#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"

namespace platform {

// Where headless screenshots are drawn: an SDL software renderer on the desktop
// (software_frame_buffer.cpp), the page's canvas in the browser build. Each build links
// one of them.
class FrameBuffer {
  public:
    virtual ~FrameBuffer() = default;
    // Draws the frame into the buffer, pictures and texts included, and keeps it there.
    virtual void Draw(const engine::DrawList& frame) = 0;
    // Draws the frame and writes it as a PNG file; false (and an error line) when it cannot.
    virtual bool Save(const engine::DrawList& frame, const std::filesystem::path& file) = 0;
    // Draws the frame and gives it as PNG bytes; nothing (and an error line) when it cannot.
    virtual std::optional<std::string> Png(const engine::DrawList& frame) = 0;
};

// Null (and an error line) when no frame buffer can be made.
std::unique_ptr<FrameBuffer> MakeFrameBuffer(const std::filesystem::path& assets,
                                             engine::Vec2 screen);

}  // namespace platform
