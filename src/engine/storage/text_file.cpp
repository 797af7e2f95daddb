/*
 * Reads a whole file into memory under a size limit and reports failure as a problem code plus a
 * text. The file is opened first and then judged through its descriptor: kind, then size, then
 * content. The size from fstat is only a starting guess, so reading goes on until read returns 0.
 */
#include "engine/storage/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

// Sole owner of a descriptor: it is closed on every return path of the reader. Copying is deleted
// because two owners would close the same number twice.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }

  private:
    int fd_;
};

TextFile Refuse(TextFile::Problem problem, const std::filesystem::path& file,
                const std::string& why) {
    TextFile result;
    result.problem = problem;
    result.error = file.string() + ": " + why;
    return result;
}

}  // namespace

TextFile ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes) {
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    const Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        // Copied at once, since building the message may change errno.
        const int err = errno;
        return Refuse(err == ENOENT || err == ENOTDIR ? TextFile::Problem::Missing
                                                      : TextFile::Problem::Unreadable,
                      file, "cannot open it: " + std::system_category().message(err));
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the answer holds for the very file read
    // below even if the path is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0) {
        return Refuse(TextFile::Problem::Unreadable, file,
                      "cannot read it: " + std::system_category().message(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Refuse(TextFile::Problem::NotRegular, file,
                      std::string("is ") + KindOf(info.st_mode) + ", not a file");
    }
    if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > maxBytes) {
        return Refuse(TextFile::Problem::TooLarge, file, tooLarge);
    }
    std::string text;
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    // One byte past the limit tells a file that grew while being read.
    for (;;) {
        // The buffer is full, so make room to learn whether more follows. A 10-byte file grows to
        // 4106, the next read gives 0 and the text is cut back to 10. At exactly maxBytes only one
        // byte is added.
        if (filled == text.size()) {
            if (text.size() > maxBytes) {
                return Refuse(TextFile::Problem::TooLarge, file, tooLarge);
            }
            text.resize(text.size() + 1 + (text.size() < maxBytes ? 4095 : 0));
        }
        const ssize_t n = ::read(fd.get(), text.data() + filled, text.size() - filled);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Refuse(TextFile::Problem::Unreadable, file,
                          "cannot read it: " + std::system_category().message(errno));
        }
        if (n == 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    // Still needed after the loop: growing from just under the limit can add up to 4095 bytes
    // beyond it, and the file may end inside them.
    if (filled > maxBytes) {
        return Refuse(TextFile::Problem::TooLarge, file, tooLarge);
    }
    text.resize(filled);
    TextFile result;
    result.text = std::move(text);
    return result;
}

}  // namespace engine
