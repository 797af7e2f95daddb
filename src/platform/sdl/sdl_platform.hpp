#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/platform.hpp"
#include "engine/platform/window_size.hpp"
#include "platform/render/sdl_drawer.hpp"
#include "platform/render/sdl_handles.hpp"
#include "platform/sdl/renderer_choice.hpp"
#include "platform/sdl/sound_mixer.hpp"

namespace platform {

using engine::ParseWindowSize;
using engine::WindowSize;

// The desktop backend: a resizable SDL window, mouse and touch, sound (SoundMixer).
//
// The window is made once, for the drawing path chosen before it exists (see
// DecideRenderer). Sound (SDL's audio driver) starts after the first frame is on screen, or
// at the first clip if that comes sooner, so the first picture never waits for it; the audio
// device opens at the first clip and rests through a still screen.
//
// Mouse and touch drive the same pointer, each press counted once: finger events are
// handled here, so the mouse events SDL makes up for a touch (which == SDL_TOUCH_MOUSEID)
// are dropped, and so are the touch events it may make up for a mouse (SDL_MOUSE_TOUCHID).
class SdlPlatform : public engine::InputSource,
                    public engine::Presenter,
                    public engine::SoundOutput,
                    public engine::System {
  public:
    // background: the colour the window appears in before the first frame is drawn (on X11;
    // elsewhere, and without one, it appears as the system makes it).
    explicit SdlPlatform(std::filesystem::path assets, WindowSize size = {},
                         RendererChoice renderer = RendererChoice::Auto,
                         std::optional<engine::Color> background = {},
                         std::string title = "Tracklay");
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void PollInput(engine::InputSnapshot& frame, double waitSeconds) override;
    double Now() const override;

    // Drawable pixels, which on a high-density screen is more than the window's points.
    engine::Vec2 ScreenSize() const override;
    void Present(const engine::DrawList& frame) override;
    bool DrawsEveryFrame() const override { return true; }
    // The window was resized, exposed or restored since the last Present.
    bool NeedsRedraw() const override { return needsRedraw_; }
    bool SaveScreenshot(const engine::DrawList& frame, const std::filesystem::path& file) override;
    std::optional<std::string> ScreenshotPng(const engine::DrawList& frame) override;

    void PlayClip(const std::string& clip, float volume) override;
    // Starts with the rest of the sound, after the first frame; until then it is only kept.
    void PlayMusic(const std::string& track, engine::MusicLoop loop, float volume,
                   float fadeSeconds) override;

    void OpenUrl(const std::string& url) override;
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() const override;
    void Quit() override { quitRequested_ = true; }
    bool QuitRequested() const override { return quitRequested_; }
    std::string SystemLanguage() const override;

    bool SoundOn() const { return soundOn_; }
    // The audio device has been tried (whether or not it opened).
    bool SoundTried() const { return soundTried_; }
    // The audio device is open now: a clip has played and the device is not resting (see
    // PollInput).
    bool SoundDeviceOpen() const { return mixer_ != nullptr; }
    // A still screen with nothing playing closes the audio device after this long: its
    // thread would wake the game some 40 times a second to play silence. The next clip opens
    // it again.
    static constexpr double kSoundRestSeconds = 1.0;
    // Drawing goes through GL (else SDL's software renderer, with no GL loaded).
    bool DrawsWithGl() const { return decision_.gl; }
    // Presenting waits for the display's refresh.
    bool Vsync() const { return vsync_; }
    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }

  private:
    void WarmWindowPixels();
    void FinishWarming();
    void OpenSound();
    // Opens the device again after a rest; false (and sound off) if it no longer opens.
    bool WakeSound();
    // Plays (or fades out) the music last asked for.
    void ApplyMusic();
    bool WaitForEvent(SDL_Event& event, double waitSeconds);
    void Handle(const SDL_Event& event, engine::InputSnapshot& frame);
    engine::Vec2 FromWindowPoint(int x, int y) const;
    engine::Vec2 FromTouch(float x, float y) const;

    std::filesystem::path assets_;
    // Environment set for SDL's video start only, taken back once it has started.
    std::vector<std::string> startEnv_;
    // Decided, and the start-up hints set, before SDL's video starts.
    RendererDecision decision_;
    SdlSubsystem video_;
    std::optional<SdlSubsystem> audio_;
    std::unique_ptr<SoundMixer> mixer_;
    bool soundTried_ = false;
    bool soundOn_ = false;
    bool firstFrameLogged_ = false;
    // The window was given a background of the game's colour until its first frame.
    bool backgroundSet_ = false;
    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<SdlDrawer> drawer_;
    // nullptr: missing, logged once.
    std::map<std::string, std::shared_ptr<const SoundMixer::Clip>> clips_;
    struct WantedMusic {
        std::string track;  // "" for none
        engine::MusicLoop loop;
        float volume = 0.0f;
        float fadeSeconds = 0.0f;
    };
    std::optional<WantedMusic> music_;
    // A track that would not open, logged once.
    std::string brokenMusic_;
    bool quitRequested_ = false;
    // A press or release held over to the next frame (see PollInput).
    std::optional<SDL_Event> deferred_;
    bool needsRedraw_ = true;
    bool vsync_ = false;
    std::optional<SDL_FingerID> primaryFinger_;
    Uint64 startCounter_ = 0;
    // Touches the software window's fresh pixel memory while the scene is built (see the
    // constructor); joined before anything draws or events are read (FinishWarming).
    std::thread warmPixels_;
};

}  // namespace platform
