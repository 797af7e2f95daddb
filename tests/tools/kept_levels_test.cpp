#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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

// A shipped generated level is remade byte for byte from the seed and knobs kept for it, so
// it can be traced and made again after the generator changes.
TEST(KeptLevels, EveryKeptLevelIsRemadeFromItsSeedAndKnobs) {
    const std::filesystem::path assets = TRACKLAY_TEST_ASSETS;
    const std::filesystem::path kept = assets.parent_path() / "tools" / "generator" / "kept";
    int levels = 0;
    for (const auto& item : std::filesystem::directory_iterator(kept)) {
        if (item.path().extension() != ".jsonl") {
            continue;
        }
        const std::string package = item.path().stem().string();
        std::ifstream lines(item.path());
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
    }
    EXPECT_GT(levels, 0);
}

}  // namespace
}  // namespace tools
