#include <memory>
#include <string>

#include "engine/log/log.hpp"
#include "platform/headless/frame_buffer.hpp"
#include "platform/web/canvas_drawer.hpp"
#include "platform/web/page_bridge.hpp"

namespace platform {
namespace {

// In the browser a screenshot is the page's canvas: the frame is drawn there and the page
// keeps the picture under the file's name.
class CanvasFrameBuffer : public FrameBuffer {
  public:
    void Draw(const engine::DrawList& frame) override { drawer_.Draw(frame); }

    bool Save(const engine::DrawList& frame, const std::filesystem::path& file) override {
        drawer_.Draw(frame);
        if (tracklay_keep_canvas(file.string().c_str()) == 0) {
            engine::Log::Error("Cannot keep the canvas as " + file.string());
            return false;
        }
        return true;
    }

    // The canvas stays in the page: the browser has no PNG bytes to hand to the game.
    std::optional<std::string> Png(const engine::DrawList& frame) override {
        drawer_.Draw(frame);
        engine::Log::Error("Screenshots in the browser stay in the page");
        return std::nullopt;
    }

  private:
    // A screenshot is the whole frame, never only what changed.
    CanvasDrawer drawer_{CanvasDrawer::Use::Screenshots};
};

}  // namespace

std::unique_ptr<FrameBuffer> MakeFrameBuffer(const std::filesystem::path& /*assets*/,
                                             engine::Vec2 /*screen*/) {
    return std::make_unique<CanvasFrameBuffer>();
}

}  // namespace platform
