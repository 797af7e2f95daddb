#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/level/tube_level.hpp"

namespace engine {
class FileStorage;
}

namespace tools {

// Every <n>.json of a package folder, in number order.
std::vector<std::filesystem::path> PackageFiles(const engine::FileStorage& storage,
                                                const std::filesystem::path& dir);

// PACKAGE/n for a level file PACKAGE/n.json.
std::string LevelName(const std::filesystem::path& file);

// The level in a file, or nothing and why in error.
std::optional<game::TubeLevel> ReadLevelFile(const engine::FileStorage& storage,
                                             const std::filesystem::path& file, std::string& error);

// Replaces a level file as a whole (the storage's atomic write), so that a broken run never
// leaves half a level.
bool WriteLevelFile(engine::FileStorage& storage, const std::filesystem::path& file,
                    const game::TubeLevel& level);

}  // namespace tools
