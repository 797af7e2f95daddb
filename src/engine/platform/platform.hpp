#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

// Where a music track loops: played from its start to `end` seconds, then over and over from
// `start` (end 0: the track's own end).
struct MusicLoop {
    double start = 0.0;
    double end = 0.0;
};

// What the engine needs of the machine it runs on; one backend per kind of build.
class Platform {
  public:
    virtual ~Platform() = default;

    // Screen size in pixels.
    virtual Vec2 ScreenSize() const = 0;
    // Reads the input that arrived since the last frame into a snapshot that already
    // carries the held state over. May block up to waitSeconds for the first event
    // when the game is idle (0: never wait, negative: wait without limit).
    virtual void PollInput(InputSnapshot& frame, double waitSeconds) = 0;
    // Shows a frame's drawing. A headless backend keeps it only for screenshots.
    virtual void Present(const DrawList& frame) = 0;
    // Whether this backend wants a draw list every frame (a window does, headless not).
    virtual bool DrawsEveryFrame() const = 0;
    // Writes the drawing as a PNG file; false (and an error line) when it cannot.
    virtual bool SaveScreenshot(const DrawList& frame, const std::filesystem::path& file) = 0;
    // The drawing as the bytes of a PNG file, for the game to write through its storage;
    // nothing (and an error line) when this backend cannot.
    virtual std::optional<std::string> ScreenshotPng(const DrawList& frame);
    // Plays a clip from the sound folder (name without extension) at a volume from 0 to 1.
    virtual void PlayClip(const std::string& clip, float volume) = 0;
    // Plays a looped music track from the sound folder (name without extension) at a volume
    // from 0 to 1, faded in over fadeSeconds; the track already playing goes on where it is,
    // only its volume follows. An empty name fades the music out over fadeSeconds and stops
    // it. A backend without sound plays nothing.
    virtual void PlayMusic(const std::string& track, MusicLoop loop, float volume,
                           float fadeSeconds);
    virtual void OpenUrl(const std::string& url) = 0;
    // The system clipboard's text; a backend without one keeps it for the run.
    virtual void SetClipboardText(const std::string& text) { clipboard_ = text; }
    virtual std::string ClipboardText() const { return clipboard_; }
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
    // Two-letter code of the system language ("en", "ru", "fr").
    virtual std::string SystemLanguage() const = 0;
    // Seconds of wall-clock time, for frame time in a window.
    virtual double Now() const = 0;

  private:
    std::string clipboard_;
};

}  // namespace engine
