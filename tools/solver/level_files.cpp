#include "tools/solver/level_files.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "game/level/level_document.hpp"

namespace tools {

std::vector<std::filesystem::path> PackageFiles(const std::filesystem::path& dir) {
    std::vector<std::pair<long, std::filesystem::path>> numbered;
    for (const auto& item : std::filesystem::directory_iterator(dir)) {
        const std::string stem = item.path().stem().string();
        if (item.path().extension() != ".json" || stem.empty() || stem.size() > 9 ||
            !std::all_of(stem.begin(), stem.end(),
                         [](unsigned char c) { return std::isdigit(c); })) {
            continue;
        }
        numbered.emplace_back(std::stol(stem), item.path());
    }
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

std::optional<game::TubeLevel> ReadLevelFile(const std::filesystem::path& file,
                                             std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return game::LevelDocument::Parse(text.str(), file.string(), &error);
}

bool WriteLevelFile(const std::filesystem::path& file, const game::TubeLevel& level) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << game::LevelDocument::Write(level);
        out.flush();
        if (!out) {
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

}  // namespace tools
