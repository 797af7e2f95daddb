/*
 * Finds, names, reads and writes the numbered JSON level files the level tools work on. Disk
 * access goes through the storage passed in and the text format through game::LevelDocument, so
 * nothing is kept between calls. A failed read comes back as an empty optional with a message, a
 * failed write as false.
 */
#include "tools/solver/level_files.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/storage/file_storage.hpp"
#include "game/level/level_document.hpp"

namespace tools {

std::vector<std::filesystem::path> PackageFiles(const engine::FileStorage& storage,
                                                const std::filesystem::path& dir) {
    std::vector<std::pair<long, std::filesystem::path>> numbered;
    for (const engine::FolderEntry& item : storage.List(dir).entries) {
        const std::filesystem::path file = dir / item.name;
        const std::string stem = file.stem().string();
        // At most nine digits keeps std::stol below in range even where long has 32 bits
        // (999999999 < 2147483647).
        if (file.extension() != ".json" || stem.empty() || stem.size() > 9 ||
            !std::all_of(stem.begin(), stem.end(),
                         [](unsigned char c) { return std::isdigit(c); })) {
            continue;
        }
        numbered.emplace_back(std::stol(stem), file);
    }
    // Pairs compare by number first, so 2 comes before 10, which sorting the paths as text would
    // reverse; 1 and 01 tie and fall back to path order.
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::filesystem::path> out;
    for (auto& [n, path] : numbered) {
        out.push_back(path);
    }
    return out;
}

std::string LevelName(const std::filesystem::path& file) {
    return file.parent_path().filename().string() + "/" + file.stem().string();
}

std::optional<game::TubeLevel> ReadLevelFile(const engine::FileStorage& storage,
                                             const std::filesystem::path& file,
                                             std::string& error) {
    const engine::TextFile read = storage.ReadText(file);
    if (!read.text) {
        error = "cannot read " + read.error;
        return std::nullopt;
    }
    return game::LevelDocument::Parse(*read.text, file.string(), &error);
}

bool WriteLevelFile(engine::FileStorage& storage, const std::filesystem::path& file,
                    const game::TubeLevel& level) {
    try {
        storage.WriteAtomically(file, game::LevelDocument::Write(level));
        return true;
    } catch (const std::runtime_error&) {
        // Only std::runtime_error and its descendants become false; other exceptions reach the
        // caller.
        return false;
    }
}

}  // namespace tools
