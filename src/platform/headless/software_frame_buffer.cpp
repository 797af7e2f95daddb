/*
 * Draws frames into memory, with no window, and hands the picture out as a PNG file or as bytes.
 * MakeFrameBuffer creates the surface, then a software renderer that paints into it, and gives
 * both to the buffer, which builds its drawer on the renderer. Saving and encoding draw the given
 * frame first, then read the pixels back.
 */
#include <SDL2/SDL.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/log/log.hpp"
#include "platform/headless/frame_buffer.hpp"
#include "platform/render/save_png.hpp"
#include "platform/render/sdl_drawer.hpp"
#include "platform/render/sdl_handles.hpp"

namespace platform {
namespace {

// A surface with a software renderer and the shared drawer on it. The drawer's picture
// cache lives as long as the renderer, so later screenshots reuse its textures.
class SoftwareFrameBuffer : public FrameBuffer {
  public:
    SoftwareFrameBuffer(SurfacePtr surface, RendererPtr renderer,
                        const std::filesystem::path& assets)
        : surface_(std::move(surface)),
          renderer_(std::move(renderer)),
          drawer_(std::make_unique<SdlDrawer>(*renderer_, assets, SdlDrawer::Use::Screenshots)) {}

    void Draw(const engine::DrawList& frame) override {
        drawer_->Draw(frame);
        // SDL may queue draw calls; the flush makes them land in the surface before Draw returns.
        SDL_RenderFlush(renderer_.get());
    }

    bool Save(const engine::DrawList& frame, const std::filesystem::path& file) override {
        Draw(frame);
        return SavePng(renderer_.get(), file);
    }

    std::optional<std::string> Png(const engine::DrawList& frame) override {
        drawer_->Draw(frame);
        SDL_RenderFlush(renderer_.get());
        return EncodePng(renderer_.get());
    }

  private:
    // Members are destroyed in reverse order, so the drawer's textures go before their renderer,
    // and the renderer before the surface it paints into.
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::unique_ptr<SdlDrawer> drawer_;
};

}  // namespace

std::unique_ptr<FrameBuffer> MakeFrameBuffer(const std::filesystem::path& assets,
                                             engine::Vec2 screen) {
    const int w = static_cast<int>(std::lround(screen.x));
    const int h = static_cast<int>(std::lround(screen.y));
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer;
    if (surface) {
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
    }
    // A failed surface also leaves the renderer null, so one check covers both.
    if (!renderer) {
        engine::Log::Error(std::string("No frame buffer: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SoftwareFrameBuffer>(std::move(surface), std::move(renderer), assets);
}

}  // namespace platform
