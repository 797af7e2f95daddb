/*
 * Mixes short clips and one music track into the buffers SDL asks for. SDL calls Callback on its
 * audio thread, and Mix then lays down silence, the music and the clips, in that order. The other
 * methods change or read channels_ and the music fields under the device's lock, which SDL also
 * holds around the callback, so Mix and MixMusic take no lock themselves. Load needs spec_ from
 * the constructor, since clips are stored ready to mix.
 */
#include "platform/sdl/sound_mixer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

// Signed 16-bit in the machine's own byte order, so that MixMusic can write Sint16 values straight
// into the device's buffer.
constexpr Uint16 kFormat = AUDIO_S16SYS;
constexpr Uint8 kOutputChannels = 2;
// About 23 ms a buffer: short enough that a tap is heard at once.
constexpr Uint16 kBufferFrames = 1024;

// Holds the device's lock for a scope, so the callback never sees a channel half set.
class DeviceLock {
  public:
    // Needs an open device: the methods that take this lock return early when device_ is 0.
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    // A copy would unlock the device a second time.
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

struct WavFree {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

}  // namespace

SoundMixer::SoundMixer() {
    SDL_AudioSpec wanted{};
    wanted.freq = SoundMixer::kFrequency;
    wanted.format = kFormat;
    wanted.channels = kOutputChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SoundMixer::Callback;
    wanted.userdata = this;
    // No changes allowed: SDL converts for the hardware, and clips are converted to `wanted`.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, 0);
    if (device_ == 0) {
        error_ = SDL_GetError();
        return;
    }
    // SDL opens a device paused; the callback starts to run from here on.
    SDL_PauseAudioDevice(device_, 0);
}

SoundMixer::~SoundMixer() {
    if (device_ != 0) {
        // Waits for the audio thread, so no callback runs on a mixer that is gone.
        SDL_CloseAudioDevice(device_);
    }
}

// Touches neither channels nor music, so it takes no lock and a slow file read does not hold up
// the audio thread.
std::shared_ptr<const SoundMixer::Clip> SoundMixer::Load(const std::filesystem::path& file,
                                                         std::string& why) const {
    SDL_AudioSpec source{};
    Uint8* raw = nullptr;
    Uint32 rawLength = 0;
    if (SDL_LoadWAV(file.string().c_str(), &source, &raw, &rawLength) == nullptr) {
        why = SDL_GetError();
        return nullptr;
    }
    const std::unique_ptr<Uint8, WavFree> samples(raw);
    SDL_AudioCVT convert{};
    // Below 0 is an error, 0 means the samples already have the device's format, and 1 means they
    // must be converted.
    const int built = SDL_BuildAudioCVT(&convert, source.format, source.channels, source.freq,
                                        spec_.format, spec_.channels, spec_.freq);
    if (built < 0) {
        why = SDL_GetError();
        return nullptr;
    }
    auto clip = std::make_shared<Clip>();
    if (built == 0) {
        clip->bytes.assign(samples.get(), samples.get() + rawLength);
        return clip;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate stage, len_mult
    // times the source. Going from 22050 Hz mono to 44100 Hz stereo at 16 bits, for example, makes
    // about four bytes out of each one.
    clip->bytes.resize(static_cast<std::size_t>(rawLength) *
                       static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::copy(samples.get(), samples.get() + rawLength, clip->bytes.begin());
    convert.buf = clip->bytes.data();
    convert.len = static_cast<int>(rawLength);
    if (SDL_ConvertAudio(&convert) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // len_cvt is the length really produced, often less than the room reserved; the rest must go
    // or it would be played as sound.
    clip->bytes.resize(static_cast<std::size_t>(convert.len_cvt));
    clip->bytes.shrink_to_fit();
    return clip;
}

// Empty clips are turned away here, which keeps a rule Mix relies on: a channel with a clip has at
// least one byte left to play.
void SoundMixer::Play(std::shared_ptr<const Clip> clip, float volume) {
    if (device_ == 0 || !clip || clip->bytes.empty()) {
        return;
    }
    // SDL counts volume from 0 to 128, so 0.5 becomes 64.
    const int level =
        static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME));
    const DeviceLock lock(device_);
    auto free = std::find_if(channels_.begin(), channels_.end(),
                             [](const Channel& c) { return c.clip == nullptr; });
    if (free == channels_.end()) {
        // `started` comes from the growing plays_ counter, so the smallest number marks the oldest
        // clip, which is cut off.
        free = std::min_element(
            channels_.begin(), channels_.end(),
            [](const Channel& a, const Channel& b) { return a.started < b.started; });
    }
    *free = Channel{std::move(clip), 0, level, ++plays_};
}

// Turns false once the last bytes are mixed into a buffer, slightly before they are heard.
bool SoundMixer::Playing() const {
    if (device_ == 0) {
        return false;
    }
    const DeviceLock lock(device_);
    return music_ != nullptr || std::any_of(channels_.begin(), channels_.end(),
                                            [](const Channel& c) { return c.clip != nullptr; });
}

// Reads musicGain_, so the caller must hold the lock. Going from 0 to 0.5 in 2 s spans 88200
// frames, about 0.0000057 a frame. A fade of 0 s counts as one frame and lands at once. The floor
// of 1e-7 is wider than the gap between floats just below 1, so adding it still moves the gain.
float SoundMixer::MusicStep(float volume, float seconds) const {
    const float frames = std::max(1.0f, seconds * static_cast<float>(spec_.freq));
    return std::max(std::abs(volume - musicGain_) / frames, 1e-7f);
}

void SoundMixer::PlayMusic(std::unique_ptr<MusicStream> stream, std::string track, float volume,
                           float fadeSeconds) {
    if (device_ == 0 || !stream) {
        return;
    }
    // Takes the former stream out, so that destroying it does not keep the audio thread waiting
    // for the lock.
    std::unique_ptr<MusicStream> old;
    {
        const DeviceLock lock(device_);
        old = std::move(music_);
        music_ = std::move(stream);
        musicTrack_ = std::move(track);
        // Must be set before MusicStep, which measures the distance from the present gain.
        musicGain_ = 0.0f;
        musicTarget_ = std::clamp(volume, 0.0f, 1.0f);
        musicStep_ = MusicStep(musicTarget_, fadeSeconds);
        // Never empty: MixMusic works in chunks of this size and would loop forever on chunks of
        // 0.
        musicBuffer_.resize(std::max<std::size_t>(spec_.samples, 256));
    }
    // `old` goes here, outside the lock.
}

void SoundMixer::FadeMusic(float volume, float fadeSeconds) {
    if (device_ == 0) {
        return;
    }
    const DeviceLock lock(device_);
    musicTarget_ = std::clamp(volume, 0.0f, 1.0f);
    // The glide starts from the present gain, so a fade can be turned round halfway without a
    // jump.
    musicStep_ = MusicStep(musicTarget_, fadeSeconds);
}

std::string SoundMixer::MusicTrack() const {
    if (device_ == 0) {
        return {};
    }
    // The callback may clear the name when a fade ends; the copy is made before the lock is let
    // go.
    const DeviceLock lock(device_);
    return music_ != nullptr ? musicTrack_ : std::string();
}

void SoundMixer::Callback(void* self, Uint8* stream, int length) {
    static_cast<SoundMixer*>(self)->Mix(stream, length);
}

// Overwrites the buffer instead of adding to it, so it has to run before the clips are mixed in.
// If the track is released midway, the remaining frames keep the silence Mix put there.
void SoundMixer::MixMusic(Sint16* stereo, std::size_t frames) {
    while (frames > 0 && music_ != nullptr) {
        const std::size_t n = std::min(frames, musicBuffer_.size());
        music_->Read(musicBuffer_.data(), n);
        for (std::size_t i = 0; i < n; ++i) {
            if (musicGain_ < musicTarget_) {
                musicGain_ = std::min(musicTarget_, musicGain_ + musicStep_);
            } else if (musicGain_ > musicTarget_) {
                musicGain_ = std::max(musicTarget_, musicGain_ - musicStep_);
            }
            const auto value = static_cast<Sint16>(
                std::clamp(static_cast<float>(musicBuffer_[i]) * musicGain_, -32768.0f, 32767.0f));
            // The music is mono: sample i goes to both slot 2i (left) and slot 2i + 1 (right).
            stereo[2 * i] = value;
            stereo[2 * i + 1] = value;
        }
        stereo += 2 * n;
        frames -= n;
        // Tested after each chunk; once the gain reached 0 within it, the rest was written as
        // zeros. A track started at volume 0 is dropped here too, after its first chunk.
        if (musicTarget_ <= 0.0f && musicGain_ <= 0.0f) {
            // Faded out: released here, on the audio thread (only memory is freed).
            music_.reset();
            musicTrack_.clear();
        }
    }
}

void SoundMixer::Mix(Uint8* stream, int length) {
    SDL_memset(stream, spec_.silence, static_cast<std::size_t>(length));
    // The device was opened for 16-bit stereo, which SDL converts for the hardware.
    if (music_ != nullptr && spec_.format == AUDIO_S16SYS && spec_.channels == 2) {
        MixMusic(reinterpret_cast<Sint16*>(stream),
                 static_cast<std::size_t>(length) / (2 * sizeof(Sint16)));
    }
    // `length` is in bytes: 1024 stereo frames of 16 bits make 4096. A clip with fewer left fills
    // just the start of the buffer.
    for (Channel& channel : channels_) {
        if (channel.clip == nullptr) {
            continue;
        }
        const std::vector<Uint8>& bytes = channel.clip->bytes;
        const std::size_t left = bytes.size() - channel.position;
        const std::size_t count = std::min(left, static_cast<std::size_t>(length));
        SDL_MixAudioFormat(stream, bytes.data() + channel.position, spec_.format,
                           static_cast<Uint32>(count), channel.volume);
        channel.position += count;
        if (channel.position >= bytes.size()) {
            // Released here, on the audio thread; the clip's cache holds another reference.
            channel.clip.reset();
        }
    }
}

}  // namespace platform
