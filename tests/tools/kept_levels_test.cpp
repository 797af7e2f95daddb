#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tools/generator/kept.hpp"

namespace tools {
namespace {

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

// The first levels kept of a package are remade byte for byte from their seed and knobs, so
// that every kept level can be traced and made again after the generator changes; the later
// ones take a while to tune (tracklay_generator --remake remakes them all).
constexpr std::size_t kRemadeInTheTest = 4;

TEST_P(KeptLevels, TheFirstKeptLevelsAreRemadeFromTheirSeedAndKnobs) {
    const std::string package = GetParam();
    std::string error;
    const auto kept = ReadKeptLevels(KeptFolder() / (package + ".jsonl"), error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_FALSE(kept.empty()) << package;
    const auto folder =
        std::filesystem::path(TRACKLAY_TEST_ASSETS) / "Resources" / "Levels" / package;
    for (std::size_t k = 0; k < std::min(kRemadeInTheTest, kept.size()); ++k) {
        EXPECT_EQ(game::LevelPackageExtension::ToString(kept[k].knobs.package), package);
        EXPECT_EQ(RemakeFault(kept[k], folder), "");
    }
    // Every record names a shipped level, once.
    std::set<std::int32_t> levels;
    for (const KeptLevel& k : kept) {
        EXPECT_TRUE(std::filesystem::exists(folder / (std::to_string(k.level) + ".json")))
            << package << "/" << k.level;
        EXPECT_TRUE(levels.insert(k.level).second) << package << "/" << k.level;
    }
}

INSTANTIATE_TEST_SUITE_P(Packages, KeptLevels, ::testing::ValuesIn(KeptPackages()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
}  // namespace tools
