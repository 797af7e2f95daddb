#include "platform/sdl/sdl_platform.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/log/log.hpp"
#include "platform/render/save_png.hpp"
#include "platform/sdl/window_background.hpp"

namespace platform {
namespace {

// An endless wait still wakes now and then, so a Quit() that came without an event is seen;
// seldom, since every wake costs a still screen CPU.
constexpr double kWaitSliceSeconds = 10.0;

// The process's own first code (static initialisation, once the shared libraries are
// loaded): the first frame's log line counts from here, so it covers SDL's start as well.
const Uint64 kProcessStart = SDL_GetPerformanceCounter();

long MsSinceStart() {
    return std::lround(static_cast<double>(SDL_GetPerformanceCounter() - kProcessStart) * 1000.0 /
                       static_cast<double>(SDL_GetPerformanceFrequency()));
}

// A step of the start, for a developer timing it (--log-debug).
void StartStep(const char* what) {
    if (engine::Log::DebugOn()) {
        engine::Log::Debug(std::string("Start: ") + what + " at " + std::to_string(MsSinceStart()) +
                           " ms");
    }
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A key pressed with Ctrl (or the Command key) held is named with it, Shift too:
// "ctrl+z", "ctrl+shift+z". The modifier keys themselves keep their own names.
std::string WithModifiers(std::string name, const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
        case SDLK_LGUI:
        case SDLK_RGUI:
            return name;
        default:
            break;
    }
    if ((key.mod & (KMOD_CTRL | KMOD_GUI)) == 0) {
        return name;
    }
    return std::string("ctrl+") + ((key.mod & KMOD_SHIFT) != 0 ? "shift+" : "") + name;
}

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// The game has no text entry, so X's input method is not wanted: opening it reads the
// locale's whole Compose file (about 9 ms). Set for this process while SDL's video starts
// and taken back after, so a browser opened later still gets the player's input method.
void SetForVideoStart(const char* name, const char* value, std::vector<std::string>& set) {
    if (std::getenv(name) == nullptr && setenv(name, value, 0) == 0) {
        set.emplace_back(name);
    }
}

// Where D-Bus finds the session bus without being told: the user's runtime folder.
bool SessionBusNearby() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime != nullptr && *runtime != '\0' &&
           std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

RendererDecision PrepareStart(RendererChoice asked, std::vector<std::string>& startEnv) {
    RendererDecision decision = DecideRenderer(asked);
    engine::Log::Info(std::string("Drawing with ") +
                      (decision.gl ? "GL" : "the software renderer") + ": " + decision.reason);
    // Touches are read as touches; a mouse must not also arrive as a made-up finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!decision.gl) {
        // Without this SDL would put the window's pixels on screen through GL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_SetHint(SDL_HINT_IME_INTERNAL_EDITING, "1");
    SetForVideoStart("XMODIFIERS", "@im=none", startEnv);
    SetForVideoStart("XCOMPOSEFILE", "/dev/null", startEnv);
    // SDL opens the session bus as its video starts. With none to be found, D-Bus would run
    // dbus-launch to start one (a fork of the whole game, and a bus left running if it is
    // installed); an address it cannot use lets SDL go on without, as it does when that
    // fails. A session bus that exists is always used.
    if (!SessionBusNearby()) {
        SetForVideoStart("DBUS_SESSION_BUS_ADDRESS", "disabled:", startEnv);
    }
    return decision;
}

}  // namespace

SdlPlatform::SdlPlatform(std::filesystem::path assets, WindowSize size, RendererChoice renderer,
                         std::optional<engine::Color> background, std::string title)
    : assets_(std::move(assets)),
      decision_(PrepareStart(renderer, startEnv_)),
      video_(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER),
      startCounter_(SDL_GetPerformanceCounter()) {
    for (const std::string& name : startEnv_) {
        unsetenv(name.c_str());
    }
    startEnv_.clear();
    if (!video_.ok()) {
        throw std::runtime_error("Cannot start SDL video: " + video_.error());
    }
    StartStep("SDL video up");

    // Made once, with the flags of the chosen path: a window without the GL flag would be
    // made again by SDL for a GL renderer.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (decision_.gl) {
        flags |= SDL_WINDOW_OPENGL;
    }
    if (background) {
        // Shown once it has its colour.
        flags |= SDL_WINDOW_HIDDEN;
    }
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   size.width, size.height, flags));
    if (!window_) {
        Fail("Cannot open a window");
    }
    SDL_StopTextInput();
    if (decision_.gl) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!renderer_) {
            engine::Log::Info(std::string("No GL renderer (") + SDL_GetError() +
                              "), drawing in software");
            decision_.gl = false;
        }
    }
    if (!renderer_) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!renderer_) {
            Fail("Cannot create a renderer");
        }
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
        // SDL's software renderer reports vsync but presents at once: only GL waits for the
        // display. (The window loop keeps its pace by the clock either way.)
        vsync_ = decision_.gl && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        engine::Log::Info(std::string("SDL renderer: ") + info.name +
                          (vsync_ ? ", presents with vsync" : ", no vsync"));
    }
    drawer_ = std::make_unique<SdlDrawer>(*renderer_, assets_);
    StartStep("window and renderer made");
    if (background) {
        // The window is on screen in the game's colour while the scene is built and the
        // first frame drawn, painted by the display server. (Shown after the renderer is
        // made: its pixel memory is shared with the server, which has the window to paint
        // first once it is shown.)
        backgroundSet_ = SetWindowBackground(*window_, *background);
        SDL_ShowWindow(window_.get());
        StartStep("window shown");
    }
    WarmWindowPixels();
}

void SdlPlatform::WarmWindowPixels() {
    if (decision_.gl) {
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface == nullptr || surface->pixels == nullptr) {
        return;
    }
    // Fresh shared memory: the first frame would stop at every page of it (512 at 540 x 960,
    // costly in a virtual machine). The pixels are drawn over whole by the first frame.
    auto* pixels = static_cast<unsigned char*>(surface->pixels);
    const std::size_t bytes =
        static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
    try {
        warmPixels_ = std::thread([pixels, bytes] {
            constexpr std::size_t kPage = 4096;
            for (std::size_t at = 0; at < bytes; at += kPage) {
                pixels[at] = 0;
            }
        });
    } catch (const std::system_error&) {
        // No thread to spare: the first frame touches them itself.
    }
}

void SdlPlatform::FinishWarming() {
    // Before anything draws, and before events are read: a resize would free the pixels.
    if (warmPixels_.joinable()) {
        warmPixels_.join();
    }
}

SdlPlatform::~SdlPlatform() {
    FinishWarming();
    // The device goes first, so no callback still holds a clip.
    mixer_.reset();
    clips_.clear();
    drawer_.reset();
    renderer_.reset();
    window_.reset();
}

void SdlPlatform::OpenSound() {
    if (soundTried_) {
        return;
    }
    soundTried_ = true;
    // Without an audio device the game plays silent.
    audio_.emplace(SDL_INIT_AUDIO);
    if (!audio_->ok()) {
        engine::Log::Info("Sound is off: " + audio_->error());
        return;
    }
    // The device itself opens at the first clip (or for the music): a still screen with no
    // music plays nothing.
    soundOn_ = true;
    if (music_) {
        ApplyMusic();
    }
}

bool SdlPlatform::WakeSound() {
    if (mixer_) {
        return true;
    }
    mixer_ = std::make_unique<SoundMixer>();
    if (!mixer_->ok()) {
        engine::Log::Info("Sound is off: " + mixer_->error());
        mixer_.reset();
        soundOn_ = false;
        return false;
    }
    return true;
}

engine::Vec2 SdlPlatform::ScreenSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

engine::Vec2 SdlPlatform::FromWindowPoint(int x, int y) const {
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    const engine::Vec2 drawable = ScreenSize();
    const float sx = ww > 0 ? drawable.x / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? drawable.y / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(x) * sx, drawable.y - static_cast<float>(y) * sy};
}

engine::Vec2 SdlPlatform::FromTouch(float x, float y) const {
    const engine::Vec2 drawable = ScreenSize();
    return {x * drawable.x, (1.0f - y) * drawable.y};
}

namespace {

// A move of the pointer (the mouse, or a finger; which finger is the primary one is the
// platform's to judge).
bool IsPointerMove(const SDL_Event& event) {
    return (event.type == SDL_MOUSEMOTION && event.motion.which != SDL_TOUCH_MOUSEID) ||
           (event.type == SDL_FINGERMOTION && event.tfinger.touchId != SDL_MOUSE_TOUCHID);
}

// A press or a release of the primary pointer (the left button or a finger).
bool IsPrimaryChange(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.which != SDL_TOUCH_MOUSEID &&
                   event.button.button == SDL_BUTTON_LEFT;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            return event.tfinger.touchId != SDL_MOUSE_TOUCHID;
        default:
            return false;
    }
}

}  // namespace

void SdlPlatform::PollInput(engine::InputSnapshot& frame, double waitSeconds) {
    FinishWarming();
    SDL_Event event;
    bool have = false;
    if (deferred_) {
        event = *deferred_;
        deferred_.reset();
        have = true;
    } else {
        have = SDL_PollEvent(&event) == 1;
    }
    if (!have && waitSeconds != 0.0 && !quitRequested_) {
        have = WaitForEvent(event, waitSeconds);
    }
    while (have) {
        // One press or release a frame: a quick tap whose press and release arrive together
        // is seen as a press, then a release in the next frame, as the game reads them.
        if ((frame.primaryDown || frame.primaryUp) && IsPrimaryChange(event)) {
            deferred_ = event;
            break;
        }
        // The frame of a press ends where the press was: a flick's moves that arrive with it
        // wait for the next frame, so what the press began on sees the press there.
        if (frame.primaryDown && IsPointerMove(event)) {
            deferred_ = event;
            break;
        }
        Handle(event, frame);
        have = SDL_PollEvent(&event) == 1;
    }
}

// Waits in slices: an endless wait still wakes now and then (kWaitSliceSeconds), and a whole
// slice of silence lets the audio device rest.
bool SdlPlatform::WaitForEvent(SDL_Event& event, double waitSeconds) {
    double left = waitSeconds;
    while (!quitRequested_) {
        const double slice = mixer_ ? kSoundRestSeconds : kWaitSliceSeconds;
        const double step = left < 0.0 ? slice : std::min(left, slice);
        const int ms = std::max(1, static_cast<int>(std::ceil(step * 1000.0)));
        if (SDL_WaitEventTimeout(&event, ms) == 1) {
            return true;
        }
        if (mixer_ && step >= kSoundRestSeconds && !mixer_->Playing()) {
            mixer_.reset();
        }
        if (left >= 0.0) {
            left -= step;
            if (left <= 0.0) {
                return false;
            }
        }
    }
    return false;
}

void SdlPlatform::Handle(const SDL_Event& event, engine::InputSnapshot& frame) {
    using Phase = engine::Touch::Phase;
    const auto findTouch = [&frame](SDL_FingerID id) {
        return std::find_if(frame.touches.begin(), frame.touches.end(),
                            [id](const engine::Touch& t) { return t.fingerId == id; });
    };
    switch (event.type) {
        case SDL_QUIT:
            frame.quitRequested = true;
            quitRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                    needsRedraw_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
            needsRedraw_ = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            drawer_->ForgetTextures();
            needsRedraw_ = true;
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0) {
                std::string name = Lower(SDL_GetKeyName(event.key.keysym.sym));
                if (!name.empty()) {
                    frame.keysDown.push_back(WithModifiers(std::move(name), event.key.keysym));
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                frame.pointer = FromWindowPoint(event.motion.x, event.motion.y);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            frame.pointer = FromWindowPoint(event.button.x, event.button.y);
            if (event.button.button == SDL_BUTTON_LEFT) {
                frame.primaryDown = true;
                frame.primaryHeld = true;
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                frame.secondaryDown = true;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            frame.pointer = FromWindowPoint(event.button.x, event.button.y);
            if (event.button.button == SDL_BUTTON_LEFT && frame.primaryHeld) {
                frame.primaryUp = true;
                frame.primaryHeld = false;
            }
            break;
        case SDL_FINGERDOWN: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                break;
            }
            const engine::Vec2 at = FromTouch(event.tfinger.x, event.tfinger.y);
            const SDL_FingerID id = event.tfinger.fingerId;
            if (auto it = findTouch(id); it != frame.touches.end()) {
                *it = engine::Touch{static_cast<int>(id), at, Phase::Began};
            } else {
                frame.touches.push_back({static_cast<int>(id), at, Phase::Began});
            }
            if (!primaryFinger_) {
                primaryFinger_ = id;
                frame.pointer = at;
                frame.primaryDown = true;
                frame.primaryHeld = true;
            }
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                break;
            }
            const bool up = event.type == SDL_FINGERUP;
            const engine::Vec2 at = FromTouch(event.tfinger.x, event.tfinger.y);
            const SDL_FingerID id = event.tfinger.fingerId;
            auto it = findTouch(id);
            if (it == frame.touches.end()) {
                it = frame.touches.insert(frame.touches.end(),
                                          {static_cast<int>(id), at, Phase::Moved});
            }
            it->position = at;
            if (up) {
                it->phase = Phase::Ended;
            } else if (it->phase != Phase::Began) {
                it->phase = Phase::Moved;
            }
            if (primaryFinger_ == id) {
                frame.pointer = at;
                if (up) {
                    frame.primaryUp = true;
                    frame.primaryHeld = false;
                    primaryFinger_.reset();
                }
            }
            break;
        }
        default:
            break;
    }
}

void SdlPlatform::Present(const engine::DrawList& frame) {
    if (!firstFrameLogged_) {
        FinishWarming();
        StartStep("drawing the first frame");
    }
    drawer_->Draw(frame);
    SDL_RenderPresent(renderer_.get());
    needsRedraw_ = false;
    if (!firstFrameLogged_) {
        firstFrameLogged_ = true;
        if (backgroundSet_) {
            ClearWindowBackground(*window_);
        }
        engine::Log::Info("First frame on screen " + std::to_string(MsSinceStart()) +
                          " ms after start");
        OpenSound();
    }
}

bool SdlPlatform::SaveScreenshot(const engine::DrawList& frame, const std::filesystem::path& file) {
    FinishWarming();
    // Read back before presenting: after a present the back buffer's content is undefined.
    drawer_->Draw(frame);
    return SavePng(renderer_.get(), file);
}

std::optional<std::string> SdlPlatform::ScreenshotPng(const engine::DrawList& frame) {
    FinishWarming();
    drawer_->Draw(frame);
    return EncodePng(renderer_.get());
}

void SdlPlatform::PlayClip(const std::string& clip, float volume) {
    if (!soundTried_ && !clip.empty() && volume > 0.0f) {
        OpenSound();
    }
    if (!soundOn_ || clip.empty() || !(volume > 0.0f) || !WakeSound()) {
        return;
    }
    auto it = clips_.find(clip);
    if (it == clips_.end()) {
        const auto file = assets_ / "sounds" / (clip + ".wav");
        std::string why;
        auto loaded = mixer_->Load(file, why);
        if (!loaded) {
            engine::Log::Error("Missing sound " + clip + " (" + file.string() + "): " + why);
        }
        it = clips_.emplace(clip, std::move(loaded)).first;
    }
    mixer_->Play(it->second, volume);
}

void SdlPlatform::PlayMusic(const std::string& track, engine::MusicLoop loop, float volume,
                            float fadeSeconds) {
    music_ = WantedMusic{track, loop, volume, fadeSeconds};
    if (soundTried_) {
        ApplyMusic();
    }
}

void SdlPlatform::ApplyMusic() {
    if (!soundOn_ || !music_) {
        return;
    }
    const WantedMusic& wanted = *music_;
    if (wanted.track.empty()) {
        if (mixer_) {
            mixer_->FadeMusic(0.0f, wanted.fadeSeconds);
        }
        return;
    }
    if (!WakeSound()) {
        return;
    }
    if (mixer_->MusicTrack() == wanted.track) {
        mixer_->FadeMusic(wanted.volume, wanted.fadeSeconds);
        return;
    }
    const auto file = assets_ / "sounds" / (wanted.track + ".mp3");
    std::string why;
    std::unique_ptr<MusicStream> stream =
        MusicStream::Open(file, SoundMixer::kFrequency, wanted.loop, why);
    if (!stream) {
        if (brokenMusic_ != wanted.track) {
            brokenMusic_ = wanted.track;
            engine::Log::Error("Missing music " + wanted.track + " (" + file.string() +
                               "): " + why);
        }
        return;
    }
    mixer_->PlayMusic(std::move(stream), wanted.track, wanted.volume, wanted.fadeSeconds);
}

void SdlPlatform::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::Log::Error(std::string("Cannot copy to the clipboard: ") + SDL_GetError());
    }
}

std::string SdlPlatform::ClipboardText() const {
    char* text = SDL_GetClipboardText();
    if (text == nullptr) {
        return {};
    }
    std::string copy(text);
    SDL_free(text);
    return copy;
}

void SdlPlatform::OpenUrl(const std::string& url) {
    engine::Log::Info("Opening " + url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine::Log::Error("Cannot open " + url + ": " + SDL_GetError());
    }
}

std::string SdlPlatform::SystemLanguage() const {
    std::string language = "en";
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales != nullptr && locales[0].language != nullptr) {
        const std::string first = Lower(locales[0].language);
        if (first.size() >= 2 && std::isalpha(static_cast<unsigned char>(first[0])) &&
            std::isalpha(static_cast<unsigned char>(first[1]))) {
            language = first.substr(0, 2);
        }
    }
    SDL_free(locales);
    return language;
}

double SdlPlatform::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace platform
