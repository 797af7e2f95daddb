#include "platform/headless/headless_platform.hpp"

#include <SDL2/SDL.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/errors.hpp"
#include "engine/log/log.hpp"
#include "platform/render/save_png.hpp"
#include "platform/render/sdl_drawer.hpp"
#include "platform/render/sdl_handles.hpp"

namespace platform {

// A surface with a software renderer and the shared drawer on it. The drawer's picture
// cache lives as long as the renderer, so later screenshots reuse its textures.
struct HeadlessPlatform::FrameBuffer {
    SurfacePtr surface;
    RendererPtr renderer;
    std::unique_ptr<SdlDrawer> drawer;
};

HeadlessPlatform::HeadlessPlatform(std::filesystem::path assets, engine::Vec2 screen,
                                   std::string language)
    : assets_(std::move(assets)), screen_(screen), language_(std::move(language)) {
    if (!(screen.x >= 1.0f) || !(screen.y >= 1.0f)) {
        throw engine::ArgumentOutOfRange("screen");
    }
}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::PressAt(engine::Vec2 px) {
    queue_.push_back({Event::Kind::Press, px, {}});
}

void HeadlessPlatform::MoveTo(engine::Vec2 px) {
    queue_.push_back({Event::Kind::Move, px, {}});
}

void HeadlessPlatform::Release() {
    queue_.push_back({Event::Kind::Release, {}, {}});
}

void HeadlessPlatform::SecondaryClickAt(engine::Vec2 px) {
    queue_.push_back({Event::Kind::SecondaryClick, px, {}});
}

void HeadlessPlatform::KeyDown(std::string name) {
    queue_.push_back({Event::Kind::Key, {}, std::move(name)});
}

void HeadlessPlatform::PollInput(engine::InputSnapshot& frame, double /*waitSeconds*/) {
    for (auto& event : queue_) {
        switch (event.kind) {
            case Event::Kind::Press:
                frame.pointer = event.at;
                frame.primaryDown = true;
                frame.primaryHeld = true;
                break;
            case Event::Kind::Move:
                frame.pointer = event.at;
                break;
            case Event::Kind::Release:
                // Like a mouse: a release without a press is no event.
                if (frame.primaryHeld) {
                    frame.primaryUp = true;
                    frame.primaryHeld = false;
                }
                break;
            case Event::Kind::SecondaryClick:
                frame.pointer = event.at;
                frame.secondaryDown = true;
                break;
            case Event::Kind::Key:
                frame.keysDown.push_back(std::move(event.key));
                break;
        }
    }
    queue_.clear();
    if (quitRequested_) {
        frame.quitRequested = true;
    }
}

bool HeadlessPlatform::SaveScreenshot(const engine::DrawList& frame,
                                      const std::filesystem::path& file) {
    if (!frameBuffer_) {
        auto buffer = std::make_unique<FrameBuffer>();
        const int w = static_cast<int>(std::lround(screen_.x));
        const int h = static_cast<int>(std::lround(screen_.y));
        buffer->surface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (buffer->surface) {
            buffer->renderer.reset(SDL_CreateSoftwareRenderer(buffer->surface.get()));
        }
        if (!buffer->renderer) {
            engine::Log::Error("Cannot save screenshot " + file.string() +
                               ": no frame buffer: " + SDL_GetError());
            return false;
        }
        buffer->drawer = std::make_unique<SdlDrawer>(*buffer->renderer, assets_);
        frameBuffer_ = std::move(buffer);
    }
    frameBuffer_->drawer->Draw(frame);
    SDL_RenderFlush(frameBuffer_->renderer.get());
    return SavePng(frameBuffer_->renderer.get(), file);
}

void HeadlessPlatform::PlayClip(const std::string& clip, float /*volume*/) {
    playedClips_.push_back(clip);
}

void HeadlessPlatform::OpenUrl(const std::string& url) {
    engine::Log::Info("Opening " + url);
    openedUrls_.push_back(url);
}

}  // namespace platform
