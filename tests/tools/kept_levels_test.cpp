#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/level_document.hpp"
#include "tools/generator/generator.hpp"

namespace tools {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path KeptFolder() {
    return std::filesystem::path(TRACKLAY_TEST_ASSETS).parent_path() / "tools" / "generator" /
           "kept";
}

// One record file per package; each is its own test, so that the packages are remade side
// by side.
std::vector<std::string> KeptPackages() {
    std::vector<std::string> out;
    for (const auto& item : std::filesystem::directory_iterator(KeptFolder())) {
        if (item.path().extension() == ".jsonl") {
            out.push_back(item.path().stem().string());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

class KeptLevels : public ::testing::TestWithParam<std::string> {};

// A shipped generated level is remade byte for byte from the seed and knobs kept for it, so
// it can be traced and made again after the generator changes.
TEST_P(KeptLevels, EveryKeptLevelIsRemadeFromItsSeedAndKnobs) {
    const std::filesystem::path assets = TRACKLAY_TEST_ASSETS;
    const std::string package = GetParam();
    std::ifstream lines(KeptFolder() / (package + ".jsonl"));
    int levels = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) {
            continue;
        }
        const auto entry = nlohmann::json::parse(line);
        const auto level = entry.at("level").get<int>();
        const std::string name = package + "/" + std::to_string(level);
        const GeneratorKnobs knobs = GeneratorKnobs::FromJson(entry.at("knobs"));
        EXPECT_EQ(game::LevelPackageExtension::ToString(knobs.package), package) << name;
        const auto made = GenerateLevel(knobs, entry.at("seed").get<std::uint32_t>());
        ASSERT_TRUE(made.has_value()) << name;
        const auto shipped =
            assets / "Resources" / "Levels" / package / (std::to_string(level) + ".json");
        EXPECT_EQ(game::LevelDocument::Write(made->level), ReadFile(shipped)) << name;
        ++levels;
    }
    EXPECT_GT(levels, 0) << package;
}

INSTANTIATE_TEST_SUITE_P(Packages, KeptLevels, ::testing::ValuesIn(KeptPackages()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
}  // namespace tools
