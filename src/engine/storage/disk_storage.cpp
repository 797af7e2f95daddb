/*
 * Implements the game's file storage directly on POSIX calls and std::filesystem. Whole-file
 * writes and setting files aside are passed on to the data folder functions, while locking,
 * listing and appending are done here. Failures are reported in three ways: writes, locks and
 * folder creation throw, rename and remove return false, and a listing carries its error along
 * with the entries it got. Descriptors are closed before an error is thrown, except for a lock's,
 * which lives on inside the returned object.
 */
#include "engine/storage/disk_storage.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "engine/storage/data_folder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& what, int err) {
    throw std::runtime_error(what + ": " + std::system_category().message(err));
}

// Owns the descriptor that carries the flock, so the lock lasts exactly as long as this object.
// Copying is barred because the first copy to go would release the lock under the other.
class DiskLock : public FileLock {
  public:
    explicit DiskLock(int fd) : fd_(fd) {}
    DiskLock(const DiskLock&) = delete;
    DiskLock& operator=(const DiskLock&) = delete;
    ~DiskLock() override { ::close(fd_); }  // closing the file releases its lock

  private:
    int fd_;
};

}  // namespace

std::unique_ptr<FileLock> DiskStorage::Lock(const fs::path& lockFile,
                                            std::chrono::milliseconds wait) {
    // O_NONBLOCK: a FIFO put there is refused instead of waited for.
    const int fd =
        ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) {
        Fail("cannot open the lock file " + lockFile.string(), errno);
    }
    // The steady clock keeps the wait unaffected when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // LOCK_NB makes a held lock return at once, so that this loop can keep the deadline. The
        // first try comes before any check of the time, so a wait of 0 still takes a free lock.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return std::make_unique<DiskLock>(fd);
        }
        // Saved at once, since the calls below may change errno.
        const int err = errno;
        if (err != EWOULDBLOCK && err != EINTR) {
            ::close(fd);
            Fail("cannot lock " + lockFile.string(), err);
        }
        // Only a lock that is held elsewhere runs into the deadline; an interrupted call is simply
        // tried again. With a wait of 2000 ms and at least 2 ms of sleep each round, that makes
        // about 1000 tries at most.
        if (err == EWOULDBLOCK && std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            throw std::runtime_error("cannot lock " + lockFile.string() +
                                     ": another game holds it");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TextFile DiskStorage::Read(const fs::path& file, std::size_t maxBytes) const {
    return ReadTextFile(file, maxBytes);
}

FolderListing DiskStorage::List(const fs::path& folder) const {
    FolderListing listing;
    std::error_code ec;
    // A missing folder, or a file at that path, is not an error: found stays false and error stays
    // empty.
    if (!fs::is_directory(folder, ec)) {
        return listing;
    }
    listing.found = true;
    // The overloads taking ec do not throw on file system errors. A failure partway ends the loop,
    // and the entries read so far stay in the listing beside the error.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        FolderEntry entry;
        entry.name = it->path().filename().string();
        // Links are followed: a link to a level is a level, one to a FIFO is not. One stat
        // gives both kind and size (the game lists every package folder as it starts).
        struct stat info {};
        // When stat fails, as for a dangling link, the entry is still listed with its defaults:
        // kind Other and size 0.
        if (::stat(it->path().c_str(), &info) == 0) {
            entry.kind = S_ISREG(info.st_mode)   ? FolderEntry::Kind::File
                         : S_ISDIR(info.st_mode) ? FolderEntry::Kind::Folder
                                                 : FolderEntry::Kind::Other;
            if (entry.kind == FolderEntry::Kind::File) {
                entry.size = static_cast<std::uintmax_t>(info.st_size);
            }
        }
        listing.entries.push_back(std::move(entry));
    }
    if (ec) {
        listing.error = "cannot list " + folder.string() + ": " + ec.message();
    }
    return listing;
}

void DiskStorage::WriteAtomically(const fs::path& file, std::string_view content) {
    WriteFileAtomically(file, content);
}

std::uintmax_t DiskStorage::Append(const fs::path& file, std::string_view text) {
    // O_NONBLOCK: a FIFO without a reader is refused instead of waited for.
    const int fd = ::open(file.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) {
        Fail("cannot open " + file.string(), errno);
    }
    const char* data = text.data();
    std::size_t left = text.size();
    int err = 0;
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            err = errno;
            // Leaves the loop instead of throwing, so that the descriptor is closed first. Bytes
            // already written stay in the file.
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    struct stat info {};
    // Asked of the open descriptor after the writes, so it counts the earlier content too: 20
    // bytes added to a file of 100 give 120.
    const std::uintmax_t size =
        ::fstat(fd, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
    // A close error is reported only when no write failed before it, so the first cause is the one
    // named.
    if (::close(fd) != 0 && err == 0) {
        err = errno;
    }
    if (err != 0) {
        Fail("cannot write " + file.string(), err);
    }
    return size;
}

bool DiskStorage::Rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

bool DiskStorage::Remove(const fs::path& file) {
    std::error_code ec;
    // A missing file and a failed removal both give false, and a link is removed itself, not what
    // it points to.
    return fs::remove(file, ec);
}

void DiskStorage::MakeFolders(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A folder that already exists is a success; the second test catches a path that is taken by
    // something else.
    if (ec || !fs::is_directory(folder, ec)) {
        throw std::runtime_error("cannot make the folder " + folder.string() +
                                 (ec ? ": " + ec.message() : std::string(": not a folder")));
    }
}

fs::path DiskStorage::MoveAside(const fs::path& file) {
    return MoveFileAside(file);
}

fs::path DiskStorage::CopyAside(const fs::path& file) {
    return CopyFileAside(file);
}

}  // namespace engine
