#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.hpp"

struct mpg123_handle_struct;

namespace platform {

// A looped MP3 track decoded while it plays, by libmpg123: the reference decoder, kept for
// decades, fuzzed, in every distribution (and already in the game's process on Debian,
// through the sound server's libraries), gapless, and able to seek to a sample. The file is
// read into memory once; decoding costs the audio thread a few microseconds a buffer, and
// no decoded copy of the track is kept (a 32 s loop would be 2.8 MB).
//
// Samples come out mono, 16-bit, at the rate asked for (mpg123 resamples a file of another
// rate); at the loop's end the stream seeks back to its start.
class MusicStream {
  public:
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Null, with the reason in `why`, when the file cannot be read or decoded.
    static std::unique_ptr<MusicStream> Open(const std::filesystem::path& file, int rate,
                                             engine::MusicLoop loop, std::string& why);

    // Fills `count` samples, round the loop; silence once the track cannot be decoded.
    void Read(std::int16_t* out, std::size_t count);

    // Reader callbacks for mpg123 (over the bytes in memory).
    long ReadBytes(void* buffer, std::size_t count);
    long Seek(long offset, int whence);

  private:
    MusicStream() = default;
    bool Rewind();

    mpg123_handle_struct* handle_ = nullptr;
    std::vector<unsigned char> bytes_;
    std::size_t readAt_ = 0;
    long position_ = 0;  // the next sample's number
    long loopStart_ = 0;
    long loopEnd_ = 0;  // 0: the track's end
    bool failed_ = false;
};

}  // namespace platform
