#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/music_stream.hpp"

namespace platform {
namespace {

const std::filesystem::path kMusic =
    std::filesystem::path(TRACKLAY_TEST_ASSETS) / "sounds" / "music.mp3";
constexpr int kRate = 44100;
// Where the shipped loop goes round (assets/settings/game_settings.json).
constexpr engine::MusicLoop kLoop{0.5, 32.5};

std::vector<std::int16_t> ReadSeconds(MusicStream& stream, double seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
    // In buffers the size the device asks for.
    for (std::size_t at = 0; at < samples.size(); at += 1024) {
        stream.Read(samples.data() + at, std::min<std::size_t>(1024, samples.size() - at));
    }
    return samples;
}

double Rms(const std::int16_t* samples, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(count));
}

// Round the loop, the second pass plays what the first played from the loop's start, and
// the join makes no jump larger than the music's own.
TEST(MusicStreamTest, TheShippedLoopGoesRoundSeamlessly) {
    std::string why;
    auto stream = MusicStream::Open(kMusic, kRate, kLoop, why);
    ASSERT_NE(stream, nullptr) << why;
    const std::vector<std::int16_t> s = ReadSeconds(*stream, 34.5);
    const auto at = [](double seconds) { return static_cast<std::size_t>(seconds * kRate); };
    EXPECT_GT(Rms(s.data(), s.size()), 1000.0) << "music, not silence";
    // 32.5 s + x is the loop's 0.5 s + x again.
    const std::size_t first = at(0.5);
    const std::size_t again = at(32.5);
    double worst = 0.0;
    for (std::size_t i = 0; i < at(1.5); ++i) {
        worst = std::max(worst, std::abs(static_cast<double>(s[first + i]) - s[again + i]));
    }
    EXPECT_LT(worst, 100.0) << "of 32768";
    // The largest step from one sample to the next around the join, against the music's.
    double ownStep = 0.0;
    for (std::size_t i = at(1.0); i < at(31.0); ++i) {
        ownStep = std::max(ownStep, std::abs(static_cast<double>(s[i + 1]) - s[i]));
    }
    double joinStep = 0.0;
    for (std::size_t i = again - 64; i < again + 64; ++i) {
        joinStep = std::max(joinStep, std::abs(static_cast<double>(s[i + 1]) - s[i]));
    }
    EXPECT_LE(joinStep, ownStep);
}

TEST(MusicStreamTest, AMissingOrBrokenFileOpensNothingAndSaysWhy) {
    const auto broken = std::filesystem::temp_directory_path() / "tracklay_not_music.mp3";
    {
        std::ofstream out(broken, std::ios::binary);
        out << std::string(4096, 'x');
    }
    for (const std::filesystem::path& file :
         {std::filesystem::path(TRACKLAY_TEST_ASSETS) / "sounds" / "no_such_track.mp3", broken}) {
        std::string why;
        EXPECT_EQ(MusicStream::Open(file, kRate, kLoop, why), nullptr) << file;
        EXPECT_FALSE(why.empty()) << file;
    }
    std::filesystem::remove(broken);
    std::string why;
    EXPECT_EQ(MusicStream::Open(kMusic, kRate, {2.0, 1.0}, why), nullptr);
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace platform
