/*
 * Walks the package folders under the test assets and parses each .json file in them into a named
 * level, so that tests can loop over real boards.
 */
#pragma once

// Every level the game ships, read with the game's level reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/level_document.hpp"

namespace tools::testing {

struct ShippedLevel {
    std::string name;  // PACKAGE/N
    game::TubeLevel level;
};

// The order is that of the directory iterator, which is unspecified, so tests must not rely on it.
// Each call reads the files again.
inline std::vector<ShippedLevel> ShippedLevels() {
    std::vector<ShippedLevel> out;
    const std::filesystem::path root =
        std::filesystem::path(TRACKLAY_TEST_ASSETS) / "Resources" / "Levels";
    for (const auto& package : std::filesystem::directory_iterator(root)) {
        if (!package.is_directory()) {
            continue;
        }
        for (const auto& file : std::filesystem::directory_iterator(package.path())) {
            if (file.path().extension() != ".json") {
                continue;
            }
            std::ifstream in(file.path());
            std::stringstream text;
            text << in.rdbuf();
            // The random play tests seed their walks from this name, so renaming a file or folder
            // changes its walk.
            const std::string name =
                package.path().filename().string() + "/" + file.path().stem().string();
            auto level = game::LevelDocument::Parse(text.str(), name, nullptr);
            // A level that does not parse fails the calling test but is left out, and the rest are
            // still read.
            EXPECT_TRUE(level.has_value()) << name;
            if (level) {
                out.push_back({name, std::move(*level)});
            }
        }
    }
    return out;
}

}  // namespace tools::testing
