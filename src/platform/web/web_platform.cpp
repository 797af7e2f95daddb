/*
 * Carries frames, sounds and system requests to the page, and reads the canvas size, language and
 * clock back from it. PollInput drops the cached canvas size, so the next ScreenSize asks the page
 * and later calls reuse the answer. Present and SaveScreenshot draw on the same canvas through
 * separate drawers.
 */
#include "platform/web/web_platform.hpp"

#include <emscripten/emscripten.h>

#include <cctype>
#include <cstdlib>
#include <memory>

#include "engine/log/log.hpp"
#include "platform/web/canvas_drawer.hpp"
#include "platform/web/page_bridge.hpp"

namespace platform {

// Takes the leading letters in lower case, up to the first other character: "pt-BR" gives "pt",
// while "-x" gives "en".
std::string LanguageFromTag(const std::string& tag) {
    std::string code;
    for (const char c : tag) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code.empty() ? "en" : code;
}

engine::Vec2 WebPlatform::ScreenSize() const {
    if (!screen_) {
        int w = 0;
        int h = 0;
        tracklay_canvas_size(&w, &h);
        // A canvas reported as 0 by 600 becomes 1 by 600, so neither side is ever zero or
        // negative.
        screen_ =
            engine::Vec2{static_cast<float>(w > 0 ? w : 1), static_cast<float>(h > 0 ? h : 1)};
    }
    return *screen_;
}

void WebPlatform::PollInput(engine::InputSnapshot& frame, double /*waitSeconds*/) {
    // A new frame asks the page for the canvas size afresh.
    screen_.reset();
    input_.ApplyTo(frame);
}

void WebPlatform::Present(const engine::DrawList& frame) {
    const double t0 = emscripten_get_now();
    drawer_.Draw(frame);
    drawingMs_ += emscripten_get_now() - t0;
    needsRedraw_ = false;
}

bool WebPlatform::SaveScreenshot(const engine::DrawList& frame, const std::filesystem::path& file) {
    CanvasDrawer(CanvasDrawer::Use::Screenshots).Draw(frame);
    // The canvas now holds a frame drawer_ did not draw, even if keeping it fails below, so this
    // must precede the early return.
    drawer_.ForgetLastFrame();
    if (tracklay_keep_canvas(file.string().c_str()) == 0) {
        engine::Log::Error("Cannot keep the canvas as " + file.string());
        return false;
    }
    return true;
}

void WebPlatform::PlayClip(const std::string& clip, float volume) {
    tracklay_play_clip(clip.c_str(), volume);
}

void WebPlatform::PlayMusic(const std::string& track, engine::MusicLoop loop, float volume,
                            float fadeSeconds) {
    tracklay_play_music(track.c_str(), loop.start, loop.end, volume, fadeSeconds);
}

void WebPlatform::OpenUrl(const std::string& url) {
    engine::Log::Info("Opening " + url);
    tracklay_open_url(url.c_str());
}

void WebPlatform::Quit() {
    engine::Log::Info("Leaving the page");
    tracklay_leave_page();
}

std::string WebPlatform::SystemLanguage() const {
    const std::unique_ptr<char, decltype(&std::free)> tag{tracklay_browser_language(), &std::free};
    // A null tag is read as "", which gives "en".
    return LanguageFromTag(tag ? tag.get() : "");
}

double WebPlatform::Now() const {
    return tracklay_now_seconds();
}

}  // namespace platform
