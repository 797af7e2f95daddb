#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Text assets under one root (assets/Resources, or a folder of the data folder), found by
// a path without extension: "Levels/SIMPLE/3" is <root>/Levels/SIMPLE/3.json. Paths may
// come from level data, so absolute paths and ".." are refused.
class ResourceStore {
  public:
    explicit ResourceStore(std::filesystem::path resourcesRoot);

    // Tries .json, .csv, .txt in that order; a path with an extension names the file itself.
    // A missing asset gives nullopt quietly; a refused path or a read error is logged.
    std::optional<std::string> LoadText(std::string_view path) const;

    // Asset names (file names without extension) in a folder, sorted, without duplicates;
    // subfolders and hidden files are left out. An absent folder gives an empty list.
    std::vector<std::string> List(std::string_view folder) const;
    // Names of the subfolders of a folder, sorted.
    std::vector<std::string> ListFolders(std::string_view folder) const;

    const std::filesystem::path& Root() const { return root_; }

  private:
    std::optional<std::filesystem::path> Resolve(std::string_view path, bool allowEmpty) const;

    std::filesystem::path root_;
};

}  // namespace engine
