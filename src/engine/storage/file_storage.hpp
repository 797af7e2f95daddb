#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/text_file.hpp"

namespace engine {

// One entry of a listed folder.
struct FolderEntry {
    enum class Kind {
        File,    // a regular file (a link to one counts)
        Folder,  // a folder (a link to one counts)
        Other,   // a FIFO, device, socket or dangling link: never read, it could block
    };
    std::string name;
    Kind kind = Kind::Other;
    std::uintmax_t size = 0;  // bytes of a file; 0 for anything else
};

struct FolderListing {
    bool found = false;                // false: nothing, or no folder, at that path
    std::vector<FolderEntry> entries;  // in no particular order; hidden names included
    std::string error;                 // the listing broke off; names the folder
};

// An advisory lock, held while the object lives. Games sharing a data folder hold it around
// every read-change-write of a shared file and around clearing temporary files, so none sees
// another's write half done or removes a temporary file another is still writing.
class FileLock {
  public:
    virtual ~FileLock() = default;
};

// Every file the game reads or writes goes through this: levels, settings, the text table,
// tutorial scripts, preferences, analytics, screenshots. The desktop keeps them on the file
// system (DiskStorage); tests keep them in memory (MemoryStorage). Paths are whole paths
// (the assets folder or the data folder joined with a name), so a log line names a file the
// same way whichever storage holds it.
class FileStorage {
  public:
    virtual ~FileStorage() = default;

    // A whole regular file of at most maxBytes, or the problem (see TextFile). Bytes are kept
    // as they are: a PNG reads back as it was written.
    TextFile ReadText(const std::filesystem::path& file,
                      std::size_t maxBytes = kMaxTextFileBytes) const {
        return Read(file, maxBytes);
    }
    virtual FolderListing List(const std::filesystem::path& folder) const = 0;

    // Replaces file with content so that a failure at any moment leaves either the old or the
    // new file. The folder must exist. Throws std::runtime_error on failure; the old file is
    // then untouched.
    virtual void WriteAtomically(const std::filesystem::path& file, std::string_view content) = 0;
    // Adds text at the end of file, making it when missing: for append-only journals
    // (analytics), where rewriting the whole file on every line would cost more than the
    // line is worth and a lost tail costs nothing. Returns the file's size after it (a
    // journal rotates past a size). Throws std::runtime_error on failure.
    virtual std::uintmax_t Append(const std::filesystem::path& file, std::string_view text) = 0;
    // Renames from to to, replacing to: a journal's rotation. False when from is missing or
    // the rename fails.
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Removes a file; false when there was none or it cannot be removed.
    virtual bool Remove(const std::filesystem::path& file) = 0;
    // Makes a folder and the folders above it (tools and scenario set-up; the game itself
    // makes none). Throws std::runtime_error when it cannot.
    virtual void MakeFolders(const std::filesystem::path& folder) = 0;

    // Keep a file that could not be read as evidence: <file>.corrupt-<unix time>, with -1,
    // -2, ... added when that name is taken. Moving leaves nothing under the old name;
    // copying leaves the original. Return the new path; throw std::runtime_error on failure.
    virtual std::filesystem::path MoveAside(const std::filesystem::path& file) = 0;
    virtual std::filesystem::path CopyAside(const std::filesystem::path& file) = 0;

    // Takes the lock of lockFile (made when missing), waiting up to wait while another holds
    // it. Throws std::runtime_error when it cannot be had.
    virtual std::unique_ptr<FileLock> Lock(const std::filesystem::path& lockFile,
                                           std::chrono::milliseconds wait) = 0;

  private:
    virtual TextFile Read(const std::filesystem::path& file, std::size_t maxBytes) const = 0;
};

}  // namespace engine
