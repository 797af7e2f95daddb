/*
 * Runs the game without a window: scripted input goes in through a queue, and sounds, music and
 * links are noted instead of played or opened. Frames are drawn only when a screenshot is asked
 * for, by a frame buffer made at that moment and kept for later ones.
 */
#include "platform/headless/headless_platform.hpp"

#include <string>
#include <utility>

#include "engine/core/errors.hpp"
#include "engine/log/log.hpp"
#include "platform/headless/frame_buffer.hpp"

namespace platform {

HeadlessPlatform::HeadlessPlatform(std::filesystem::path assets, engine::Vec2 screen,
                                   std::string language)
    : assets_(std::move(assets)), screen_(screen), language_(std::move(language)) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused as
    // well.
    if (!(screen.x >= 1.0f) || !(screen.y >= 1.0f)) {
        throw engine::ArgumentOutOfRange("screen");
    }
}

// Defined here, where FrameBuffer is a complete type, as the unique_ptr member needs that to
// delete it.
HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::PollInput(engine::InputSnapshot& frame, double /*waitSeconds*/) {
    queue_.ApplyTo(frame);
    // The request is never cleared, so every later poll reports it too.
    if (quitRequested_) {
        frame.quitRequested = true;
    }
}

bool HeadlessPlatform::SaveScreenshot(const engine::DrawList& frame,
                                      const std::filesystem::path& file) {
    // A failed attempt leaves the pointer null, so the next screenshot tries again.
    if (!frameBuffer_) {
        frameBuffer_ = MakeFrameBuffer(assets_, screen_);
        if (!frameBuffer_) {
            engine::Log::Error("Cannot save screenshot " + file.string());
            return false;
        }
    }
    return frameBuffer_->Save(frame, file);
}

std::optional<std::string> HeadlessPlatform::ScreenshotPng(const engine::DrawList& frame) {
    if (!frameBuffer_) {
        frameBuffer_ = MakeFrameBuffer(assets_, screen_);
        if (!frameBuffer_) {
            return std::nullopt;
        }
    }
    return frameBuffer_->Png(frame);
}

namespace {

// Adds to a list of the latest requests; the oldest half goes once it holds twice the kept
// number, so adding stays cheap.
void Keep(std::vector<std::string>& list, const std::string& item) {
    // With 1024 kept, an item arriving at 2048 entries drops the oldest 1024 and becomes entry
    // 1025.
    if (list.size() >= 2 * HeadlessPlatform::kKeptRequests) {
        list.erase(list.begin(), list.end() - HeadlessPlatform::kKeptRequests);
    }
    list.push_back(item);
}

}  // namespace

void HeadlessPlatform::PlayClip(const std::string& clip, float /*volume*/) {
    Keep(playedClips_, clip);
}

void HeadlessPlatform::PlayMusic(const std::string& track, engine::MusicLoop /*loop*/,
                                 float /*volume*/, float /*fadeSeconds*/) {
    // Asking again for the track already playing changes nothing and logs nothing; an empty name
    // means music off.
    if (track != music_) {
        music_ = track;
        engine::Log::Info("Music: " + (track.empty() ? std::string("off") : track));
    }
}

void HeadlessPlatform::OpenUrl(const std::string& url) {
    engine::Log::Info("Opening " + url);
    Keep(openedUrls_, url);
}

}  // namespace platform
