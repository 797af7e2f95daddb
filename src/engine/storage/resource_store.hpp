#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileStorage;

// Text assets under one root (assets/Resources, or a folder of the data folder), found by
// a path without extension: "Levels/SIMPLE/3" is <root>/Levels/SIMPLE/3.json. Paths may
// come from level data, so absolute paths and ".." are refused.
class ResourceStore {
  public:
    // The storage outlives the store.
    ResourceStore(const FileStorage& storage, std::filesystem::path resourcesRoot);

    // Tries .json, .csv, .txt in that order; a path with an extension names the file itself.
    // A missing asset gives nullopt quietly; a refused path, an asset that is not a regular
    // file or is larger than kMaxTextFileBytes, or a read error is logged and, when error is
    // given, described there.
    std::optional<std::string> LoadText(std::string_view path, std::string* error = nullptr) const;

    // Asset names (file names without extension) in a folder, sorted, without duplicates;
    // subfolders and hidden files are left out, and so are special files (FIFOs, devices,
    // sockets) and folders named like an asset, with an error naming each. An absent folder
    // gives an empty list.
    std::vector<std::string> List(std::string_view folder) const;
    // Names of the subfolders of a folder, sorted.
    std::vector<std::string> ListFolders(std::string_view folder) const;

    const std::filesystem::path& Root() const { return root_; }
    const FileStorage& Storage() const { return storage_; }

  private:
    std::optional<std::filesystem::path> Resolve(std::string_view path, bool allowEmpty) const;

    const FileStorage& storage_;
    std::filesystem::path root_;
};

}  // namespace engine
