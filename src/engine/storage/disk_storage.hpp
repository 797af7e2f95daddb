#pragma once

#include "engine/storage/file_storage.hpp"

namespace engine {

// Files on the file system: the desktop's storage, made once by the application.
// Reading never blocks (ReadTextFile); writing is WriteFileAtomically.
class DiskStorage : public FileStorage {
  public:
    FolderListing List(const std::filesystem::path& folder) const override;
    void WriteAtomically(const std::filesystem::path& file, std::string_view content) override;
    std::uintmax_t Append(const std::filesystem::path& file, std::string_view text) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool Remove(const std::filesystem::path& file) override;
    void MakeFolders(const std::filesystem::path& folder) override;
    std::filesystem::path MoveAside(const std::filesystem::path& file) override;
    std::filesystem::path CopyAside(const std::filesystem::path& file) override;
    // flock(2) on the lock file: released by the system when the process dies, so a killed
    // game never leaves the folder locked.
    std::unique_ptr<FileLock> Lock(const std::filesystem::path& lockFile,
                                   std::chrono::milliseconds wait) override;

  private:
    TextFile Read(const std::filesystem::path& file, std::size_t maxBytes) const override;
};

}  // namespace engine
