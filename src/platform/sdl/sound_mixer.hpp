#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/music_stream.hpp"

namespace platform {

// A few short WAV clips at a time on SDL's own audio device, over one looped music track
// (decoded as it plays by MusicStream).
//
// Clips are converted to the device's format once, when loaded. Each playing clip has a
// channel with its own volume; the callback adds the channels up, clipped, on top of the
// music, whose volume glides to its target sample by sample (fades without steps).
class SoundMixer {
  public:
    static constexpr int kChannels = 16;
    // Samples a second of the device (and of the music it decodes).
    static constexpr int kFrequency = 44100;

    // A clip's samples in the device's format.
    struct Clip {
        std::vector<Uint8> bytes;
    };

    // Opens the default output device; see ok() and error().
    SoundMixer();
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    bool ok() const { return device_ != 0; }
    // Why the device did not open.
    const std::string& error() const { return error_; }

    // Reads a WAV file and converts it for this device; null with the reason in `why`.
    std::shared_ptr<const Clip> Load(const std::filesystem::path& file, std::string& why) const;
    // Starts a clip on a free channel, or on the one that started longest ago when all are
    // busy. volume is 0..1.
    void Play(std::shared_ptr<const Clip> clip, float volume);
    // Some channel is still playing, or the music.
    bool Playing() const;

    // Plays a music track instead of the one playing (if any), from silence up to `volume`
    // over fadeSeconds.
    void PlayMusic(std::unique_ptr<MusicStream> stream, std::string track, float volume,
                   float fadeSeconds);
    // Glides the music to a new volume; at 0 it stops once faded out.
    void FadeMusic(float volume, float fadeSeconds);
    // The track playing or fading out ("" for none).
    std::string MusicTrack() const;

  private:
    struct Channel {
        std::shared_ptr<const Clip> clip;
        std::size_t position = 0;
        int volume = SDL_MIX_MAXVOLUME;
        std::uint64_t started = 0;
    };

    static void Callback(void* self, Uint8* stream, int length);
    void Mix(Uint8* stream, int length);
    void MixMusic(Sint16* stereo, std::size_t frames);
    // Gain change per sample frame that reaches `volume` from the present gain in `seconds`.
    float MusicStep(float volume, float seconds) const;

    SDL_AudioSpec spec_{};
    SDL_AudioDeviceID device_ = 0;
    std::string error_;
    // Guarded by the device's lock: the callback runs on SDL's audio thread.
    std::array<Channel, kChannels> channels_{};
    std::uint64_t plays_ = 0;
    std::unique_ptr<MusicStream> music_;
    std::string musicTrack_;
    float musicGain_ = 0.0f;
    float musicTarget_ = 0.0f;
    float musicStep_ = 0.0f;
    std::vector<std::int16_t> musicBuffer_;
};

}  // namespace platform
