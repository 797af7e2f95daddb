#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/platform.hpp"
#include "platform/headless/input_queue.hpp"

namespace platform {

class FrameBuffer;

// The backend for tests and scenario runs: no window, a fixed screen, input queued by a
// script, a clock that moves only when told to. Frames are drawn only for screenshots.
class HeadlessPlatform : public engine::InputSource,
                         public engine::Presenter,
                         public engine::SoundOutput,
                         public engine::System {
  public:
    static constexpr engine::Vec2 kDefaultScreen{1080.0f, 1920.0f};

    explicit HeadlessPlatform(std::filesystem::path assets, engine::Vec2 screen = kDefaultScreen,
                              std::string language = "en");
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // Scripted input, in screen pixels (origin bottom-left); applied in order at the next
    // PollInput.
    void PressAt(engine::Vec2 px) { queue_.PressAt(px); }
    void MoveTo(engine::Vec2 px) { queue_.MoveTo(px); }
    void Release() { queue_.Release(); }
    void SecondaryClickAt(engine::Vec2 px) { queue_.SecondaryClickAt(px); }
    void KeyDown(std::string name) { queue_.KeyDown(std::move(name)); }
    bool HasQueuedInput() const { return !queue_.empty(); }

    // The fake clock behind Now().
    void AdvanceClock(double seconds) { now_ += seconds; }
    void SetSystemLanguage(std::string language) { language_ = std::move(language); }
    // As a browser page, where there is nothing to quit to.
    void SetCanQuit(bool canQuit) { canQuit_ = canQuit; }

    // What the game asked for, for tests: the latest kKeptRequests of each (a long run plays
    // a sound at every move and must not grow for it), oldest first.
    static constexpr std::size_t kKeptRequests = 1024;
    const std::vector<std::string>& playedClips() const { return playedClips_; }
    // Forgets the clips played so far (a scenario's check of what played since).
    void ForgetPlayedClips() { playedClips_.clear(); }
    // The music track playing ("" for none).
    const std::string& music() const { return music_; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    const engine::DrawList& lastPresented() const { return lastPresented_; }
    const std::filesystem::path& assets() const { return assets_; }

    // Never waits: a scripted run has nothing to wait for.
    void PollInput(engine::InputSnapshot& frame, double waitSeconds) override;
    double Now() const override { return now_; }

    engine::Vec2 ScreenSize() const override { return screen_; }
    void Present(const engine::DrawList& frame) override { lastPresented_ = frame; }
    bool DrawsEveryFrame() const override { return false; }
    bool SaveScreenshot(const engine::DrawList& frame, const std::filesystem::path& file) override;
    std::optional<std::string> ScreenshotPng(const engine::DrawList& frame) override;

    void PlayClip(const std::string& clip, float volume) override;
    // Keeps the track and writes "Music: NAME" (or "Music: off") to the log when it changes.
    void PlayMusic(const std::string& track, engine::MusicLoop loop, float volume,
                   float fadeSeconds) override;

    void OpenUrl(const std::string& url) override;
    bool CanQuit() const override { return canQuit_; }
    void Quit() override { quitRequested_ = true; }
    bool QuitRequested() const override { return quitRequested_; }
    std::string SystemLanguage() const override { return language_; }

  private:
    std::filesystem::path assets_;
    engine::Vec2 screen_;
    std::string language_;
    InputQueue queue_;
    double now_ = 0.0;
    bool canQuit_ = true;
    bool quitRequested_ = false;
    std::vector<std::string> playedClips_;
    std::string music_;
    std::vector<std::string> openedUrls_;
    engine::DrawList lastPresented_;
    std::unique_ptr<FrameBuffer> frameBuffer_;  // made at the first screenshot
};

}  // namespace platform
