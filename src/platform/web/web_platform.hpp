#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/platform.hpp"
#include "platform/headless/input_queue.hpp"
#include "platform/web/canvas_drawer.hpp"

namespace platform {

// The browser backend: the page's canvas at the screen's CSS pixels times the device pixel
// ratio, pointer events (touch and mouse drive the one pointer), Web Audio, the console.
// The page pushes input in as it arrives and asks for a frame only while one is wanted.
class WebPlatform : public engine::InputSource,
                    public engine::Presenter,
                    public engine::SoundOutput,
                    public engine::System {
  public:
    WebPlatform() = default;

    // From the page's pointer events, in canvas pixels with the origin at the bottom-left.
    InputQueue& input() { return input_; }
    // The canvas was re-fitted (resize, rotation): the next frame draws even if unchanged.
    void CanvasResized() {
        needsRedraw_ = true;
        screen_.reset();
        drawer_.ForgetLastFrame();
    }
    const CanvasDrawer& drawer() const { return drawer_; }
    // Milliseconds spent drawing on the canvas since the start.
    double drawingMs() const { return drawingMs_; }

    // Never waits: the page calls again when there is something to do.
    void PollInput(engine::InputSnapshot& frame, double waitSeconds) override;
    double Now() const override;

    engine::Vec2 ScreenSize() const override;
    void Present(const engine::DrawList& frame) override;
    bool DrawsEveryFrame() const override { return true; }
    bool NeedsRedraw() const override { return needsRedraw_; }
    bool SaveScreenshot(const engine::DrawList& frame, const std::filesystem::path& file) override;

    void PlayClip(const std::string& clip, float volume) override;
    void PlayMusic(const std::string& track, engine::MusicLoop loop, float volume,
                   float fadeSeconds) override;

    void OpenUrl(const std::string& url) override;
    // A page has nothing to quit to: quitting leaves it (back to the page before), and the
    // game goes on should the browser stay.
    bool CanQuit() const override { return false; }
    void Quit() override;
    bool QuitRequested() const override { return false; }
    std::string SystemLanguage() const override;

  private:
    InputQueue input_;
    CanvasDrawer drawer_;
    bool needsRedraw_ = true;
    double drawingMs_ = 0.0;
    // The canvas size, asked of the page once a frame and when the canvas is re-fitted: the
    // game asks for it some 400 times a frame, each time a call into the page.
    mutable std::optional<engine::Vec2> screen_;
};

// "en" from a browser language tag such as "en-GB"; "en" when the tag is empty.
std::string LanguageFromTag(const std::string& tag);

}  // namespace platform
