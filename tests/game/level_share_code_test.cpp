/*
 * Checks the text code by which a level can be passed on. Encode turns a level into characters of
 * a 64-letter alphabet, and Decode returns the level or a reason for refusing. The shipped levels
 * serve as real data for the round trip and for the test that changes single characters, while
 * hand-made levels, damaged codes and random text cover the rest.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../engine/storage_test_folder.hpp"
#include "engine/storage/resource_store.hpp"
#include "game/level/level_document.hpp"
#include "game/level/share_code.hpp"
#include "game/rules/level/level_package.hpp"

namespace {

using game::ShareCode;
using game::TubeLevel;

// A level with its resource path, kept so that a failure can say which level it was.
struct Shipped {
    std::string name;
    TubeLevel level;
};

// Loads the levels of all packages through the resource store. Problems are reported with EXPECT
// because ASSERT cannot be used in a function that returns a value; a level that fails is left
// out, and the test that called is still marked as failed.
std::vector<Shipped> ShippedLevels() {
    const engine::ResourceStore store(TestDisk(),
                                      std::filesystem::path(TRACKLAY_TEST_ASSETS) / "Resources");
    std::vector<Shipped> levels;
    for (const game::LevelPackage package : game::LevelPackageExtension::kAll) {
        const std::string folder = "Levels/" + game::LevelPackageExtension::ToString(package);
        for (const std::string& name : store.List(folder)) {
            const auto text = store.LoadText(folder + "/" + name);
            EXPECT_TRUE(text.has_value()) << folder << "/" << name;
            // Without text there is nothing to read, so the empty result falls through to the
            // check below.
            auto level = text ? game::LevelDocument::Read(*text, name) : std::nullopt;
            EXPECT_TRUE(level.has_value()) << folder << "/" << name;
            if (level) {
                levels.push_back({folder + "/" + name, *level});
            }
        }
    }
    return levels;
}

// The 64 characters a code may use. The random test also indexes into it with 0 to 63, so its
// length must not shrink.
const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

TEST(ShareCode, EveryShippedLevelComesBackTheSame) {
    const auto levels = ShippedLevels();
    // Guards against an empty or wrong folder, where the loop below would pass without testing
    // anything.
    ASSERT_GT(levels.size(), 100u);
    for (const Shipped& shipped : levels) {
        const std::string code = ShareCode::Encode(shipped.level);
        std::string error;
        const auto back = ShareCode::Decode(code, &error);
        ASSERT_TRUE(back.has_value()) << shipped.name << ": " << error;
        // Compared as written documents, so a mismatch prints as readable text.
        EXPECT_EQ(game::LevelDocument::Write(*back), game::LevelDocument::Write(shipped.level))
            << shipped.name;
        EXPECT_EQ(code.find_first_not_of(kAlphabet), std::string::npos) << shipped.name;
        // Short enough to hand over in a message: the largest shipped level takes about 200.
        EXPECT_LT(code.size(), 256u) << shipped.name;
    }
}

// A single mistyped character must not give a different level without notice. Each position is
// tried with the 63 other letters, so a code of 200 characters means 12600 decodes.
TEST(ShareCode, AnyOneChangedCharacterIsRefused) {
    const auto levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    // Every position of a few levels, each with every other character of the alphabet.
    for (std::size_t l = 0; l < levels.size(); l += 37) {
        const std::string code = ShareCode::Encode(levels[l].level);
        for (std::size_t i = 0; i < code.size(); ++i) {
            for (const char c : kAlphabet) {
                if (c == code[i]) {
                    continue;
                }
                std::string changed = code;
                changed[i] = c;
                std::string error;
                EXPECT_FALSE(ShareCode::Decode(changed, &error).has_value())
                    << levels[l].name << " position " << i << " as " << c;
                EXPECT_FALSE(error.empty());
            }
        }
    }
}

// The trains stand at x -1 and -2, outside the board, and the width field is set to 9. Such values
// must survive exactly, so the levels are compared directly.
TEST(ShareCode, ValuesOffTheBoardTakeTheGeneralFormAndComeBack) {
    TubeLevel level;
    level.inventory.emplace_back(game::TubeType::LINE4, game::Vector2Int{8, 11}, 3,
                                 game::TubeProjectionType::DECORATE);
    level.stations.emplace_back(game::StationType::SIMPLE, game::Vector2Int{0, 0}, 2);
    // The editor saves the trains where they stand, behind the start station.
    level.trains.emplace_back(game::TrainType::SIMPLE, game::Vector2Int{-1, 0});
    level.trains.emplace_back(game::TrainType::VAGON, game::Vector2Int{-2, 0});
    level.portals.emplace_back(game::Vector2Int{4, 4}, 3);
    level.wight = 9;
    level.rivers.emplace_back(game::RiverType::ANGEL, game::Vector2Int{3, 3}, 1);
    const std::string code = ShareCode::Encode(level);
    std::string error;
    const auto back = ShareCode::Decode(code, &error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(*back, level);
}

// Different kinds of damage must all be refused with the same opening words, followed by a reason
// where the case names one.
TEST(ShareCode, DamagedAndForeignCodesAreRefusedClearly) {
    // A valid code of an empty level, from which the shortened and the lengthened cases are made.
    const std::string good = ShareCode::Encode(TubeLevel{});
    struct Case {
        std::string code;
        std::string reason;
    };
    // A lone character carries 6 bits, less than one byte, so it fails on length. Four characters
    // make 3 bytes, a whole number but too few for a code. The long case is one character over
    // kMaxLength.
    const Case cases[] = {
        {"", "empty"},
        {"Hello world!", "character outside"},
        {"A", "length"},
        {good.substr(0, good.size() - 1), ""},
        {good + "A", ""},
        {"QUJD", "short"},
        {std::string(ShareCode::kMaxLength + 1, 'A'), "longer"},
        // Base64 of a JSON level: a level file is no code.
        {"eyJ3aWdodCI6MH0", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ShareCode::Decode(c.code, &error).has_value()) << c.code;
        // Searching backwards from position 0 can match there alone, so this checks that the error
        // starts with these words.
        EXPECT_EQ(error.rfind("Not a level code: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Accepting a random code is not a failure here; what counts is that decoding returns, and that a
// refusal has a reason.
TEST(ShareCode, RandomBytesNeverCrashTheDecoder) {
    // The fixed seed makes each run try the same codes, so a failure can be repeated.
    std::mt19937 random(11u);
    // Both ends are included, so empty codes come up as well as ones of 200 characters.
    std::uniform_int_distribution<int> length(0, 200);
    std::uniform_int_distribution<int> character(0, 63);
    for (int i = 0; i < 20000; ++i) {
        std::string code(static_cast<std::size_t>(length(random)), 'A');
        for (char& c : code) {
            c = kAlphabet[static_cast<std::size_t>(character(random))];
        }
        std::string error;
        if (!ShareCode::Decode(code, &error)) {
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
