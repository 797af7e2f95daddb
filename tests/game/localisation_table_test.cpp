/*
 * Checks the shipped table of translations against the keys the game uses. The keys come from a
 * written list and from TemplateKeys, which adds the named constants and one composed name per
 * level package. The single test loads the table, then looks up each key in English, Russian and
 * French and inspects the text for signs of a badly split row. A new key has to be added to one of
 * the two sources to be covered here.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "../engine/storage_test_folder.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/resource_store.hpp"
#include "game/localization/csv_loader.hpp"
#include "game/localization/localisation_keys.hpp"
#include "game/rules/level/level_package.hpp"

namespace {

// Every key the game composes or names, and those the screen templates use.
const std::vector<std::string> kKeys = {
    "$dlg.buy.package.header",
    "$dlg.buy.yes",
    "$dlg.buy.no",
    "$dlg.buy.package.SIMPLE.name",
    "$dlg.buy.package.SIMPLE.desc",
    "$dlg.buy.package.STATIC.name",
    "$dlg.buy.package.STATIC.desc",
    "$dlg.buy.package.BRIDGE.name",
    "$dlg.buy.package.BRIDGE.desc",
    "$dlg.buy.package.CROSSROADS.name",
    "$dlg.buy.package.CROSSROADS.desc",
    "$dlg.buy.package.SMALL.name",
    "$dlg.buy.package.SMALL.desc",
    "$dlg.buy.VAGON.name",
    "$dlg.buy.VAGON.desc",
    "$dlg.buy.hint.name",
    "$dlg.buy.hint.desc",
    "$dlg.buy.hint.yes",
    "$dlg.buy.hint.no",
    "$dlg.no.money.body.text",
    "$dlg.no.money.btn.yes",
    "$dlg.no.money.btn.no",
    "$dlg.congradulation.body.level.complete",
    "$dlg.congradulation.body.available.new.package",
    "$dlg.congradulation.btn.next",
    "$dlg.congradulation.btn.menu",
    "$dlg.congradulation.header",
    "$dlg.rate.header",
    "$dlg.rate.desc",
    "$dlg.rate.yes",
    "$dlg.rate.tomenu",
    "$dlg.reset.header.text",
    "$dlg.reset.body.text",
    "$dlg.reset.btn.yes",
    "$dlg.reset.btn.no",
    "$dlg.quit.header",
    "$dlg.level.reset.header.text",
    "$dlg.level.reset.body.text",
    "$dlg.level.reset.btn.yes",
    "$dlg.level.reset.btn.no",
    "$dlg.level.leave.header.text",
    "$dlg.level.leave.body.text",
    "$dlg.level.leave.btn.yes",
    "$dlg.level.leave.btn.no",
    "$dlg.level.broken.body.text",
    "$dlg.level.broken.btn.yes",
    "$dlg.level.broken.btn.no",
    "$dlg.setting.btn.on",
    "$dlg.setting.btn.off",
};

// Builds its list from the constants the code uses, so a constant whose text changes is checked
// under its new text at once.
std::vector<std::string> TemplateKeys() {
    using K = game::LocalisationKeys;
    std::vector<std::string> keys;
    for (const std::string_view k : {K::DIALOG_YES,
                                     K::DIALOG_NO,
                                     K::CONGRADULATION_RAILWAY,
                                     K::CONGRADULATION_WAGONS,
                                     K::CONGRADULATION_REWARD,
                                     K::PURCHASE_PRICE,
                                     K::START_TITLE,
                                     K::START_PLAY,
                                     K::START_START,
                                     K::START_OPTIONS,
                                     K::START_BACK,
                                     K::START_QUIT,
                                     K::LEVELS_HEADER,
                                     K::LEVELS_PACKAGE,
                                     K::PACKAGES_HEADER,
                                     K::PANEL_COINS,
                                     K::PANEL_WAGONS,
                                     K::PANEL_HINTS,
                                     K::PACKAGE_IN_DEVELOP,
                                     K::SETTING_HEADER,
                                     K::SETTING_MUSIC,
                                     K::SETTING_SOUNDS,
                                     K::SETTING_LANGUAGE,
                                     K::SETTING_RESET,
                                     K::SETTING_RATE,
                                     K::SETTING_CLOSE,
                                     K::LANGUAGE_EN,
                                     K::LANGUAGE_RU,
                                     K::LANGUAGE_FR}) {
        // The constants are string views, so each is copied into a string of its own.
        keys.emplace_back(k);
    }
    // Joins prefix, package name and suffix. Looping over kAll means a newly added package needs
    // its name in the table before the test passes again.
    for (const auto package : game::LevelPackageExtension::kAll) {
        keys.push_back(std::string(K::PACKAGE_PREFIX) +
                       game::LevelPackageExtension::ToString(package) +
                       std::string(K::PACKAGE_NAME_SUFFIX));
    }
    return keys;
}

TEST(LocalisationTableTest, ShippedTableReadsCleanAndHasEveryKeyInEveryLanguage) {
    // Empties the log so that what is found afterwards comes from this test.
    engine::Log::ClearHistory();
    const engine::ResourceStore resources(TestDisk(),
                                          std::string(TRACKLAY_TEST_ASSETS) + "/Resources");
    game::CSVLoader loader;
    // Nothing below makes sense without a table, so a failed load ends the test.
    ASSERT_TRUE(loader.LoadCSV(resources));
    // The order is checked too: the key column comes first, followed by the languages.
    EXPECT_EQ(loader.Header(), (std::vector<std::string>{"key", "en", "ru", "fr"}));

    // kKeys is constant, so a copy is extended with the template keys.
    std::vector<std::string> keys = kKeys;
    // The returned list lives until the loop ends, so its strings can be moved out instead of
    // copied.
    for (auto& k : TemplateKeys()) {
        keys.push_back(std::move(k));
    }
    for (const char* language : {"en", "ru", "fr"}) {
        // One dictionary per language, from key to text, fetched once before the key loop.
        const auto texts = loader.GetDictionaryValues(language);
        for (const std::string& key : keys) {
            const auto it = texts.find(key);
            // Must stop the test on failure, since the lines below read through the iterator.
            ASSERT_NE(it, texts.end()) << key << " missing in " << language;
            EXPECT_FALSE(it->second.empty()) << key << " empty in " << language;
            // A carriage return left in the text would mean that a Windows line ending was taken
            // as part of the last column.
            EXPECT_EQ(it->second.find('\r'), std::string::npos) << key;
            // A leading quote would mean that the quoting around a field was kept as part of its
            // text.
            EXPECT_NE(it->second.front(), '"') << key;
            // A shifted column would put Latin text under "ru".
            const bool sameEverywhere = key.starts_with("$lang.") || key == "$menu.start.title";
            if (std::string_view(language) == "ru" && !sameEverywhere) {
                // In UTF-8 the Russian letters start with byte D0 or D1, for example D0 AF or D1
                // 80. One such byte is enough, so a text may still contain Latin words or digits.
                EXPECT_TRUE(it->second.find_first_of("\xD0\xD1") != std::string::npos) << key;
            }
        }
    }
    // Checked last, so that errors logged during the load and during the three lookups are all
    // counted.
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

}  // namespace
