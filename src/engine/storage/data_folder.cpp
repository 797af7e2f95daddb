/*
 * Keeps the player's files whole on a POSIX file system. The central path is the atomic write:
 * content goes into a hidden temporary file beside the target, is synced to disk and then renamed
 * over the target, and the folder is synced last. The order of those steps carries the guarantee,
 * and a guard object removes the temporary file whenever a step throws. Around it stand the choice
 * of the data folder, the setting aside of unreadable files under a free name, and a locked sweep
 * for temporary files that a killed write left.
 */
#include "engine/storage/data_folder.hpp"

#include "engine/log/log.hpp"
#include "engine/storage/file_storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int err) {
    return std::system_category().message(err);
}

[[noreturn]] void Fail(const std::string& what, int err) {
    throw std::runtime_error(what + ": " + ErrnoText(err));
}

// A bare name such as prefs.json has an empty parent path, which cannot be opened or synced as a
// folder, so it becomes the current folder.
fs::path FolderOf(const fs::path& file) {
    const fs::path parent = file.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// Makes a rename in the folder survive a power cut. The rename has already happened, so
// a failure here is logged rather than thrown: the new content is in place.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int err = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (::fsync(fd) != 0 && errno != EINVAL) {  // some file systems cannot sync folders
            // Kept before close runs, since close may set errno itself.
            err = errno;
        }
        ::close(fd);
    }
    if (err != 0) {
        Log::Error("cannot sync folder " + folder.string() + ": " + ErrnoText(err));
    }
}

// Closes and removes the temporary file unless the write went through.
class TempFile {
  public:
    // For data/prefs.json the pattern is data/.prefs.json.tmp-XXXXXX. It sits in the target's own
    // folder because a rename is atomic only within one file system. mkostemp writes the chosen
    // name over the X's, hence the writable, null-terminated buffer. IsTemporaryFileOf relies on
    // this same pattern, so the two must change together.
    explicit TempFile(const fs::path& target) {
        std::string pattern =
            (FolderOf(target) / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd_ < 0) {
            Fail("cannot create a temporary file for " + target.string(), errno);
        }
        path_ = name.data();
    }
    // A copy would close the descriptor and unlink the path a second time.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        CloseFd();
        if (!committed_) {
            ::unlink(path_.c_str());
        }
    }

    int Fd() const { return fd_; }
    const fs::path& Path() const { return path_; }
    int CloseFd() {
        int rc = 0;
        if (fd_ >= 0) {
            rc = ::close(fd_);
            // Cleared even when close fails: the destructor calls this again and must not close a
            // number the system may have handed out anew.
            fd_ = -1;
        }
        return rc;
    }
    void Commit() { committed_ = true; }

  private:
    int fd_ = -1;
    fs::path path_;
    bool committed_ = false;
};

}  // namespace

fs::path ResolveDataFolder(std::optional<fs::path> override) {
    fs::path folder;
    // An override that is given but empty does not fall through to the environment; it ends at the
    // empty path check below.
    if (override.has_value()) {
        folder = *override;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        folder = fs::path(xdg) / "tracklay";
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folder = fs::path(home) / ".local" / "share" / "tracklay";
    } else {
        throw std::runtime_error(
            "cannot find the data folder: HOME is not set (use --data-dir DIR)");
    }
    if (folder.empty()) {
        throw std::runtime_error("the data folder path is empty");
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        throw std::runtime_error("cannot create the data folder " + folder.string() + ": " +
                                 (ec ? ec.message() : std::string("not a folder")));
    }
    return folder;
}

void WriteFileAtomically(const fs::path& file, std::string_view content) {
    TempFile temp(file);

    // Keep the permissions of the file we replace (mkstemp makes it 0600).
    struct stat old {};
    // The mask drops the file type bits and keeps the permissions: a mode of 0100600 gives 0600. A
    // file that does not exist yet gets 0644.
    const mode_t mode = ::stat(file.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    static_cast<void>(::fchmod(temp.Fd(), mode));

    const char* data = content.data();
    std::size_t left = content.size();
    // One write may take less than it was offered: with 10 bytes left and 4 taken, data moves on
    // by 4 and 6 remain. Empty content skips the loop and leaves an empty file.
    while (left > 0) {
        const ssize_t n = ::write(temp.Fd(), data, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot write " + temp.Path().string(), errno);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // Must come before the rename, or a power cut could leave the new name pointing at content
    // that never reached the disk.
    if (::fsync(temp.Fd()) != 0) {
        Fail("cannot sync " + temp.Path().string(), errno);
    }
    // Closed here rather than in the destructor, which has no way to report an error that only
    // shows up at close.
    if (temp.CloseFd() != 0) {
        Fail("cannot close " + temp.Path().string(), errno);
    }
    if (::rename(temp.Path().c_str(), file.c_str()) != 0) {
        Fail("cannot replace " + file.string(), errno);
    }
    // Only now does the temporary name no longer exist. Any Fail above unwinds through the
    // destructor, which unlinks it.
    temp.Commit();
    SyncFolder(FolderOf(file));
}

namespace {

fs::path AsideName(const fs::path& file) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string base =
        file.string() + ".corrupt-" +
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    fs::path aside = base;
    // symlink_status does not follow links, so even a dangling link counts as a taken name. When
    // x.corrupt-100 and x.corrupt-100-1 exist, the result is x.corrupt-100-2.
    for (int counter = 1; fs::exists(fs::symlink_status(aside)); ++counter) {
        aside = base + "-" + std::to_string(counter);
    }
    return aside;
}

}  // namespace

fs::path MoveFileAside(const fs::path& file) {
    const fs::path aside = AsideName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        throw std::runtime_error("cannot move " + file.string() + " aside to " + aside.string() +
                                 ": " + ec.message());
    }
    SyncFolder(FolderOf(file));
    return aside;
}

fs::path CopyFileAside(const fs::path& file) {
    const fs::path aside = AsideName(file);
    std::error_code ec;
    fs::copy_file(file, aside, ec);
    if (ec) {
        std::error_code ignored;
        // A copy that broke off halfway must not pass for the evidence. The error of this removal
        // is dropped so that the copy's own error is the one reported.
        fs::remove(aside, ignored);
        throw std::runtime_error("cannot copy " + file.string() + " aside to " + aside.string() +
                                 ": " + ec.message());
    }
    SyncFolder(FolderOf(file));
    return aside;
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

bool IsTemporaryFileOf(std::string_view name, std::string_view target) {
    const std::string prefix = "." + std::string(target) + ".tmp-";
    // The name must be longer than the prefix: .prefs.json.tmp-a1B2c3 matches prefs.json, while
    // .prefs.json.tmp- alone does not.
    return name.size() > prefix.size() && name.starts_with(prefix);
}

int RemoveStaleTemporaryFiles(FileStorage& storage, const std::vector<fs::path>& folders,
                              const fs::path& lockFile,
                              const std::function<bool(std::string_view name)>& isTemporary,
                              std::chrono::milliseconds wait) {
    // Called twice: once without the lock, to skip locking in the usual case of nothing to clear,
    // and once under it, for the list that is acted on.
    const auto found = [&] {
        std::vector<fs::path> files;
        for (const fs::path& folder : folders) {
            for (const FolderEntry& entry : storage.List(folder).entries) {
                if (entry.kind == FolderEntry::Kind::File && isTemporary(entry.name)) {
                    files.push_back(folder / entry.name);
                }
            }
        }
        return files;
    };
    if (found().empty()) {
        return 0;
    }
    std::unique_ptr<FileLock> lock;
    try {
        lock = storage.Lock(lockFile, wait);
    } catch (const std::runtime_error& e) {
        Log::Info(std::string("temporary files stay for the next start: ") + e.what());
        return 0;
    }
    int removed = 0;
    for (const fs::path& file : found()) {  // listed again: a write may have ended since
        // A file that is already gone, or cannot be removed, is not counted.
        removed += storage.Remove(file) ? 1 : 0;
    }
    return removed;
}

}  // namespace engine
