/*
 * Checks how game settings are read from JSON, from the shipped assets, from a string and from
 * files on disk. Parse reports a failure through its optional result and error string, while Load
 * hands back a settings object even on failure and reports through the log. The log history is
 * shared state, so it is cleared before each load whose errors are counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/storage_test_folder.hpp"
#include "engine/log/log.hpp"
#include "game/settings/game_settings_file.hpp"

namespace {

using game::GameSettingsFile;

TEST(GameSettingsFileTest, ShippedFileLoadsWithoutErrors) {
    engine::Log::ClearHistory();
    const GameSettingsFile s = GameSettingsFile::LoadFromAssets(TestDisk(), TRACKLAY_TEST_ASSETS);
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
    EXPECT_GT(s.PriceSettings.Wagon, 0);
    EXPECT_GT(s.PriceSettings.Hint, 0);
    // Packages cost more than the first wagon: a player buys a longer train first.
    EXPECT_GT(s.PriceSettings.LevelPackageSimple, s.PriceSettings.Wagon);
    EXPECT_TRUE(s.audioMicSetting.isOn);
    EXPECT_NE(s.Application.storeAddress.find(s.Application.applicationIdentifier),
              std::string::npos);
}

TEST(GameSettingsFileTest, MissingKeysKeepTheirBuiltInValues) {
    std::string error;
    const auto s = GameSettingsFile::Parse(
        R"({"PriceSettings": {"Wagon": 80}, "audioMicSetting": {"isOn": false}})", "t", &error);
    ASSERT_TRUE(s.has_value()) << error;
    // Starts from the built-in values and changes just the two keys in the text, so the comparison
    // also catches a change to an unnamed key, such as Hint beside Wagon.
    GameSettingsFile expected;
    expected.PriceSettings.Wagon = 80;
    expected.audioMicSetting.isOn = false;
    EXPECT_EQ(*s, expected);
}

TEST(GameSettingsFileTest, BrokenFileLogsOneErrorAndFallsBackToDefaults) {
    struct Case {
        const char* what;
        std::string text;
        const char* mentions;
    };
    // The wrong type case puts a valid Wagon of 80 before the bad Hint, so keeping part of a file
    // would fail the comparison with defaults. 4294967297 is 2^32 + 1 and would pass as a price of
    // 1 if cut to 32 bits. The script address needs the j delimiter because its text contains )"
    // itself.
    const std::vector<Case> cases = {
        {"not JSON", R"({"PriceSettings": {"Wagon": 80,)", "bad.json"},
        {"root not an object", "[1, 2]", "object"},
        {"section not an object", R"({"PriceSettings": 5})", "PriceSettings"},
        {"wrong type", R"({"PriceSettings": {"Wagon": 80, "Hint": "cheap"}})", "Hint"},
        {"negative price", R"({"PriceSettings": {"Wagon": -1}})", "Wagon"},
        {"beyond 32 bits", R"({"PriceSettings": {"Wagon": 4294967297}})", "Wagon"},
        {"fraction", R"({"PriceSettings": {"Hint": 2.5}})", "Hint"},
        {"unknown key", R"({"PriceSettings": {"Wagn": 10}})", "Wagn"},
        {"unknown section", R"({"Prices": {}})", "Prices"},
        {"switch not a boolean", R"({"audioMicSetting": {"isOn": 1}})", "isOn"},
        {"picture name with a path", R"({"TubeButton": {"Line1": "../secret"}})", "Line1"},
        {"empty clip name", R"({"audioMicSetting": {"rotate": ""}})", "rotate"},
        {"script address", R"j({"Application": {"storeAddress": "javascript:alert(1)"}})j",
         "storeAddress"},
        {"bad identifier", R"({"Application": {"applicationIdentifier": "no dots"}})",
         "applicationIdentifier"},
        {"too deep", std::string(100, '[') + std::string(100, ']'), "bad.json"},
    };
    StorageTestFolder tmp;
    const auto file = tmp.Path() / "bad.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTestFile(file, c.text);
        // Without this, errors from earlier cases would add to the count of one.
        engine::Log::ClearHistory();
        const GameSettingsFile s = GameSettingsFile::Load(TestDisk(), file);
        EXPECT_EQ(s, GameSettingsFile{});
        EXPECT_EQ(engine::Log::ErrorCount(), 1u);
        EXPECT_TRUE(engine::Log::Contains(c.mentions));
    }

    // An absent file follows the same rule as a broken one: defaults and one logged error.
    engine::Log::ClearHistory();
    EXPECT_EQ(GameSettingsFile::Load(TestDisk(), tmp.Path() / "absent.json"), GameSettingsFile{});
    EXPECT_EQ(engine::Log::ErrorCount(), 1u);
}

}  // namespace
