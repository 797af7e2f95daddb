/*
 * Decodes an MP3 held in memory into mono 16-bit samples on demand, round a loop given in samples.
 * Open loads the bytes, sets up the mpg123 handle and works out the loop; Read then pulls samples
 * from mpg123, which fetches its input back through ReadBytes and Seek on the same object. Two
 * positions are kept apart: readAt_ counts bytes of the file, position_ counts decoded samples.
 * Once failed_ is set, Read gives only silence.
 */
#include "platform/sdl/music_stream.hpp"

#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

// Larger music than this is no loop of the game's.
constexpr std::uintmax_t kMaxMusicBytes = 16u << 20;

mpg123_ssize_t ReadCallback(void* self, void* buffer, size_t count) {
    return static_cast<MusicStream*>(self)->ReadBytes(buffer, count);
}

off_t SeekCallback(void* self, off_t offset, int whence) {
    return static_cast<off_t>(
        static_cast<MusicStream*>(self)->Seek(static_cast<long>(offset), whence));
}

}  // namespace

MusicStream::~MusicStream() {
    if (handle_ != nullptr) {
        mpg123_close(handle_);
        mpg123_delete(handle_);
    }
}

std::unique_ptr<MusicStream> MusicStream::Open(const std::filesystem::path& file, int rate,
                                               engine::MusicLoop loop, std::string& why) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size == 0 || size > kMaxMusicBytes) {
        why = error ? error.message() : "not a music file of up to 16 MB";
        return nullptr;
    }
    // Owned from here on, so every early return below also frees the handle through the
    // destructor, which skips one not yet made.
    std::unique_ptr<MusicStream> stream(new MusicStream());
    std::ifstream in(file, std::ios::binary);
    stream->bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        why = "cannot be read";
        return nullptr;
    }
    int status = MPG123_OK;
    stream->handle_ = mpg123_new(nullptr, &status);
    mpg123_handle* h = stream->handle_;
    if (h == nullptr) {
        why = mpg123_plain_strerror(status);
        return nullptr;
    }
    // The chain stops at the first failure. Clearing all formats and then allowing one leaves
    // mpg123 no other output than Read expects. The callbacks must be in place before the open,
    // which hands them this object as their `self`.
    const bool set =
        mpg123_param(h, MPG123_ADD_FLAGS, MPG123_FORCE_MONO | MPG123_GAPLESS | MPG123_QUIET, 0.0) ==
            MPG123_OK &&
        mpg123_param(h, MPG123_FORCE_RATE, rate, 0.0) == MPG123_OK &&
        mpg123_format_none(h) == MPG123_OK &&
        mpg123_format(h, rate, MPG123_MONO, MPG123_ENC_SIGNED_16) == MPG123_OK &&
        mpg123_replace_reader_handle(h, &ReadCallback, &SeekCallback, nullptr) == MPG123_OK &&
        mpg123_open_handle(h, stream.get()) == MPG123_OK;
    long fileRate = 0;
    int channels = 0;
    int encoding = 0;
    if (!set || mpg123_getformat(h, &fileRate, &channels, &encoding) != MPG123_OK) {
        why = mpg123_strerror(h);
        return nullptr;
    }
    // Seconds become samples at the output rate: a start of 1.5 at 44100 is sample 66150. A
    // negative start becomes 0.
    stream->loopStart_ = std::max(0L, std::lround(loop.start * rate));
    stream->loopEnd_ = loop.end > 0.0 ? std::lround(loop.end * rate) : 0;
    // An empty loop is refused too: Read would have no samples to ask for in it.
    if (stream->loopEnd_ != 0 && stream->loopEnd_ <= stream->loopStart_) {
        why = "its loop ends before it starts";
        return nullptr;
    }
    return stream;
}

// Returns 0 at the end of the bytes, which mpg123 takes as the end of the file. readAt_ never
// passes the size, so the subtraction cannot wrap.
long MusicStream::ReadBytes(void* buffer, std::size_t count) {
    const std::size_t n = std::min(count, bytes_.size() - readAt_);
    std::memcpy(buffer, bytes_.data() + readAt_, n);
    readAt_ += n;
    return static_cast<long>(n);
}

long MusicStream::Seek(long offset, int whence) {
    long base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<long>(readAt_);
    } else if (whence == SEEK_END) {
        base = static_cast<long>(bytes_.size());
    }
    // With 1000 bytes, -128 from the end gives 872. Landing exactly on the end is allowed; a
    // refused seek leaves readAt_ alone.
    const long to = base + offset;
    if (to < 0 || to > static_cast<long>(bytes_.size())) {
        return -1;
    }
    readAt_ = static_cast<std::size_t>(to);
    return to;
}

bool MusicStream::Rewind() {
    if (mpg123_seek(handle_, static_cast<off_t>(loopStart_), SEEK_SET) < 0) {
        return false;
    }
    position_ = loopStart_;
    return true;
}

void MusicStream::Read(std::int16_t* out, std::size_t count) {
    int emptyReads = 0;
    while (count > 0 && !failed_) {
        if (loopEnd_ != 0 && position_ >= loopEnd_ && !Rewind()) {
            failed_ = true;
            break;
        }
        // Never decode past the loop's end: with loopEnd_ 1000, position_ 900 and 256 wanted, this
        // pass asks for 100 and the next rewinds and asks for 156.
        std::size_t want = count;
        if (loopEnd_ != 0) {
            want = std::min(want, static_cast<std::size_t>(loopEnd_ - position_));
        }
        std::size_t done = 0;
        const int status = mpg123_read(handle_, reinterpret_cast<unsigned char*>(out),
                                       want * sizeof(std::int16_t), &done);
        const std::size_t samples = done / sizeof(std::int16_t);
        out += samples;
        count -= samples;
        position_ += static_cast<long>(samples);
        if (samples > 0) {
            emptyReads = 0;
            continue;
        }
        // The track's end before the loop's (or no loop end given): round again. A track
        // that gives nothing twice running is broken.
        if ((status != MPG123_DONE && status != MPG123_OK && status != MPG123_NEW_FORMAT) ||
            ++emptyReads > 2 || !Rewind()) {
            failed_ = true;
        }
    }
    // Only what is still missing is zeroed; samples decoded before a failure stay.
    std::fill(out, out + count, std::int16_t{0});
}

}  // namespace platform
