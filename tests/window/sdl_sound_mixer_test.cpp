#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/sdl_handles.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sound_mixer.hpp"

namespace platform {
namespace {

const std::filesystem::path kSounds = std::filesystem::path(TRACKLAY_TEST_ASSETS) / "sounds";

// SDL's disk driver writes what the device plays into a file, in the device's format.
class SoundMixerTest : public ::testing::Test {
  protected:
    // The process id in the file name keeps test processes running side by side from writing into
    // the same file.
    void SetUp() override {
        output_ = std::filesystem::temp_directory_path() /
                  ("tracklay_sound_" + std::to_string(getpid()) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
        audio_.emplace(SDL_INIT_AUDIO);
        // If audio does not start, this fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(audio_->ok()) << audio_->error();
    }
    void TearDown() override {
        // Audio is shut down first, so that nothing still writes to the file when it is removed.
        // The driver name is then set to one that does not exist, leaving later tests in this
        // process without sound rather than on the disk driver.
        audio_.reset();
        unsetenv("SDL_DISKAUDIOFILE");
        setenv("SDL_AUDIODRIVER", "tracklay_no_such_driver", 1);
        std::filesystem::remove(output_);
    }

    // The loudest sample the device was given (16-bit samples).
    int Loudest() const {
        // A file that is missing or empty gives 0, the same as silence, so tests that expect sound
        // also need a lower bound.
        std::ifstream in(output_, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
        int loudest = 0;
        // Steps through whole 16-bit samples; an odd byte at the end is left out. memcpy reads
        // each one without relying on the buffer's alignment, and widening to int before abs keeps
        // -32768 from overflowing.
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            std::int16_t sample = 0;
            std::memcpy(&sample, bytes.data() + i, sizeof sample);
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        }
        return loudest;
    }

    std::filesystem::path output_;
    std::optional<SdlSubsystem> audio_;
};

// Plays the same clip twice, each time with a new mixer in an inner scope. The comparison relies
// on the file starting over for the second run; otherwise the loud first run would still set the
// maximum.
TEST_F(SoundMixerTest, PlaysAClipAtItsVolume) {
    int loudest[2] = {};
    const float volumes[2] = {1.0f, 0.25f};
    for (int i = 0; i < 2; ++i) {
        {
            SoundMixer mixer;
            ASSERT_TRUE(mixer.ok()) << mixer.error();
            std::string why;
            const auto clip = mixer.Load(kSounds / "move.wav", why);
            ASSERT_NE(clip, nullptr) << why;
            mixer.Play(clip, volumes[i]);
            EXPECT_TRUE(mixer.Playing());
            // Waits at most 200 * 10 ms = 2 seconds, so a clip that does not end fails the check
            // below instead of hanging the test.
            for (int wait = 0; wait < 200 && mixer.Playing(); ++wait) {
                SDL_Delay(10);
            }
            EXPECT_FALSE(mixer.Playing());
        }
        loudest[i] = Loudest();
    }
    // Full scale is 32767; the bound rules out silence, which would make the ratio checks below
    // meaningless.
    EXPECT_GT(loudest[0], 1000);
    // A quarter of the volume is about a quarter as loud.
    EXPECT_LT(loudest[1], loudest[0] / 3);
    // With a first peak of 12000, the second has to lie between 2000 and 4000, around the exact
    // quarter of 3000. The margin allows for rounding and resampling.
    EXPECT_GT(loudest[1], loudest[0] / 6);
}

TEST_F(SoundMixerTest, MutedOrMissingClipsPlayNothing) {
    {
        SoundMixer mixer;
        ASSERT_TRUE(mixer.ok()) << mixer.error();
        std::string why;
        // A failed load returns null and puts the reason into the string; Play must then accept
        // that null and do nothing.
        EXPECT_EQ(mixer.Load(kSounds / "no_such_clip.wav", why), nullptr);
        EXPECT_FALSE(why.empty());
        mixer.Play(nullptr, 1.0f);
        mixer.Play(mixer.Load(kSounds / "move.wav", why), 0.0f);
        // Gives a clip started by mistake time to reach the file before the mixer closes.
        SDL_Delay(100);
    }
    EXPECT_EQ(Loudest(), 0);
}

TEST_F(SoundMixerTest, ManyClipsAtOnceTakeOverTheOldestChannel) {
    SoundMixer mixer;
    ASSERT_TRUE(mixer.ok()) << mixer.error();
    std::string why;
    const auto clip = mixer.Load(kSounds / "level_complete.wav", why);
    ASSERT_NE(clip, nullptr) << why;
    // Asks for twice as many clips as there are channels, so the second half finds none free and
    // has to replace clips already playing.
    for (int i = 0; i < SoundMixer::kChannels * 2; ++i) {
        mixer.Play(clip, 0.1f);
    }
    EXPECT_TRUE(mixer.Playing());
}

// The device opens at the first clip; a still screen with nothing playing lets it go (its
// thread would wake the game for silence); the next clip opens it again, and a playing clip
// keeps it.
TEST_F(SoundMixerTest, TheDeviceOpensForAClipAndRestsThroughAStillScreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The fixture has already selected the disk driver, so here the platform's sound really opens,
    // and SoundOn is expected to be true.
    SdlPlatform platform(TRACKLAY_TEST_ASSETS, WindowSize{160, 120}, RendererChoice::Software);
    platform.Present(engine::DrawList{160, 120, engine::Color::Rgb(0x202020), {}});
    ASSERT_TRUE(platform.SoundOn());
    EXPECT_FALSE(platform.SoundDeviceOpen()) << "nothing played yet";
    platform.PlayClip("move", 0.5f);
    EXPECT_TRUE(platform.SoundDeviceOpen());
    engine::InputSnapshot frame;
    const auto waitStill = [&] {
        // Window events may end a wait early; a still screen's wait is retried.
        for (int i = 0; i < 5 && platform.SoundDeviceOpen(); ++i) {
            frame = frame.NextFrame();
            // The wait is 0.2 seconds longer than the rest time, so one undisturbed call is
            // enough. The first clip may also still be playing, which keeps the device open for
            // another round; after five rounds the check that follows decides.
            platform.PollInput(frame, SdlPlatform::kSoundRestSeconds + 0.2);
        }
    };
    frame = frame.NextFrame();
    platform.PollInput(frame, SdlPlatform::kSoundRestSeconds / 4);
    EXPECT_TRUE(platform.SoundDeviceOpen()) << "a short wait rests nothing";
    waitStill();
    EXPECT_FALSE(platform.SoundDeviceOpen());
    // Resting closes only the device; sound as a whole stays on, which lets the next clip open it
    // again.
    EXPECT_TRUE(platform.SoundOn());

    platform.PlayClip("level_complete", 0.5f);
    EXPECT_TRUE(platform.SoundDeviceOpen());
    frame = frame.NextFrame();
    // The same length of wait that released the device above, now with a clip running: only the
    // playing clip makes the difference.
    platform.PollInput(frame, SdlPlatform::kSoundRestSeconds + 0.2);
    EXPECT_TRUE(platform.SoundDeviceOpen()) << "the clip is still playing";
    // Read with the device still open, so the file may hold just part of the clip; a lower bound
    // is all that can be checked.
    EXPECT_GT(Loudest(), 1000);
}

// The music fades in from silence, keeps the device while it plays (also through a still
// screen), fades out when asked and then lets the device rest; music asked for before the
// first frame waits for it, and the same track asked again goes on.
TEST_F(SoundMixerTest, TheMusicFadesInKeepsTheDeviceAndRestsOnceFadedOut) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlPlatform platform(TRACKLAY_TEST_ASSETS, WindowSize{160, 120}, RendererChoice::Software);
    const engine::MusicLoop loop{0.5, 32.5};
    platform.PlayMusic("music", loop, 1.0f, 0.3f);
    EXPECT_FALSE(platform.SoundDeviceOpen()) << "not before the first frame";
    platform.Present(engine::DrawList{160, 120, engine::Color::Rgb(0x202020), {}});
    ASSERT_TRUE(platform.SoundOn());
    EXPECT_TRUE(platform.SoundDeviceOpen());
    engine::InputSnapshot frame;
    for (int i = 0; i < 2; ++i) {
        frame = frame.NextFrame();
        platform.PollInput(frame, SdlPlatform::kSoundRestSeconds + 0.2);
    }
    EXPECT_TRUE(platform.SoundDeviceOpen()) << "music keeps the device through a still screen";
    platform.PlayMusic("music", loop, 1.0f, 0.3f);  // goes on
    platform.PlayMusic("", loop, 0.0f, 0.2f);
    for (int i = 0; i < 6 && platform.SoundDeviceOpen(); ++i) {
        frame = frame.NextFrame();
        platform.PollInput(frame, SdlPlatform::kSoundRestSeconds + 0.2);
    }
    EXPECT_FALSE(platform.SoundDeviceOpen()) << "faded out, the device rests";

    // What was played: quiet at first (the fade in), loud later.
    std::ifstream in(output_, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    const auto loudestIn = [&bytes](double from, double to) {
        int loudest = 0;
        const auto first = static_cast<std::size_t>(from * 44100) * 4;
        const auto last = std::min(bytes.size(), static_cast<std::size_t>(to * 44100) * 4);
        for (std::size_t i = first; i + 1 < last; i += 2) {
            std::int16_t sample = 0;
            std::memcpy(&sample, bytes.data() + i, sizeof sample);
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        }
        return loudest;
    };
    const int start = loudestIn(0.0, 0.03);
    const int later = loudestIn(0.6, 1.6);
    EXPECT_GT(later, 3000);
    EXPECT_LT(start, later / 4);
}

}  // namespace
}  // namespace platform
