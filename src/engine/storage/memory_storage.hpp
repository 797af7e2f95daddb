#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/storage/file_storage.hpp"

namespace engine {

// Files kept in memory, by whole path: a game that touches no disk (tests, a throwaway run).
// Folders exist when made with MakeFolder or when a file lies below them; writing needs the
// folder, as on the disk.
class MemoryStorage : public FileStorage {
  public:
    FolderListing List(const std::filesystem::path& folder) const override;
    void WriteAtomically(const std::filesystem::path& file, std::string_view content) override;
    std::uintmax_t Append(const std::filesystem::path& file, std::string_view text) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool Remove(const std::filesystem::path& file) override;
    void MakeFolders(const std::filesystem::path& folder) override;
    std::filesystem::path MoveAside(const std::filesystem::path& file) override;
    std::filesystem::path CopyAside(const std::filesystem::path& file) override;
    // Nothing else runs in between in memory: a lock only refuses a second holder at once.
    std::unique_ptr<FileLock> Lock(const std::filesystem::path& lockFile,
                                   std::chrono::milliseconds wait) override;

    // Puts a file in place at once (its folders too): for filling the storage before a run.
    void Put(const std::filesystem::path& file, std::string content);
    // Copies a folder of another storage, everything below it included, to the folder to.
    // Entries that are neither file nor folder are left out.
    void CopyTree(const FileStorage& from, const std::filesystem::path& folder,
                  const std::filesystem::path& to);

    // Every file held, by whole path.
    const std::map<std::string, std::string, std::less<>>& Files() const { return files_; }

  private:
    TextFile Read(const std::filesystem::path& file, std::size_t maxBytes) const override;
    static std::string Key(const std::filesystem::path& path);
    bool IsFolder(const std::string& key) const;
    std::filesystem::path AsideName(const std::filesystem::path& file) const;
    std::filesystem::path Aside(const std::filesystem::path& file, bool move);
    void NeedFolderOf(const std::string& key) const;

    std::map<std::string, std::string, std::less<>> files_;
    std::set<std::string, std::less<>> folders_;
    std::shared_ptr<std::set<std::string, std::less<>>> locked_ =
        std::make_shared<std::set<std::string, std::less<>>>();
};

}  // namespace engine
