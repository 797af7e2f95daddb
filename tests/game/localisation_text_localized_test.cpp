/*
 * Checks how the component that translates a label works with the text beside it. The fixture
 * writes a one-row table to a temporary folder and builds the localisation system over it. One
 * test sets texts before the first frame and lets a runtime tick translate them, and the other
 * calls SetText and reads the label at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "../engine/storage_test_folder.hpp"
#include "engine/input/input.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/storage/resource_store.hpp"
#include "engine/ui/text.hpp"
#include "game/localization/localisation_system.hpp"
#include "game/localization/text_localized.hpp"
#include "platform/headless/headless_platform.hpp"

namespace {

// The members are built in the order they are declared, and the later ones use the earlier: the
// resource store needs the folder's path, the localisation system the two stores, and the runtime
// the platform.
class TextLocalizedTest : public ::testing::Test {
  protected:
    // Runs after the members are built, so the localisation system exists before its table does.
    // The tests count on the file being read later than that constructor.
    void SetUp() override {
        WriteTestFile(tmp_.Path() / "Localisation/Localization.csv",
                      "key,en,ru,fr\n$hello,Hello,Привет,Bonjour\n");
        prefs_.SetInt("lang", 1);
    }

    // A label holding text, with the localising component beside it.
    std::pair<engine::Text*, game::TextLocalized*> Label(const std::string& text) {
        auto& object = runtime_.scene().CreateObject("label");
        auto& label = object.AddComponent<engine::Text>(text);
        auto& localized = object.AddComponent<game::TextLocalized>();
        // Handed over before any frame runs, so the component has its dictionary by the time of
        // the first tick.
        localized.SetLocalisation(texts_);
        return {&label, &localized};
    }

    StorageTestFolder tmp_;
    engine::ResourceStore resources_{TestDisk(), tmp_.Path()};
    engine::PreferenceStore prefs_ = engine::PreferenceStore::InMemory();
    game::LocalisationSystem texts_{prefs_, resources_, "en"};
    platform::HeadlessPlatform platform_{TRACKLAY_TEST_ASSETS};
    engine::Runtime runtime_{platform_};
};

TEST_F(TextLocalizedTest, TranslatesKeysBeforeTheFirstFrameAndLeavesOtherTexts) {
    auto [key, keyLoc] = Label("$hello");
    auto [plain, plainLoc] = Label("hello");
    // A key with no row in the table must stay visible as the key itself, not turn blank.
    auto [missing, missingLoc] = Label("$absent");
    EXPECT_EQ(key->text, "$hello");  // nothing happens before the first frame
    runtime_.Tick(engine::InputSnapshot{}, 1.0f / 60);
    EXPECT_EQ(key->text, "Hello");
    EXPECT_EQ(plain->text, "hello");
    EXPECT_EQ(missing->text, "$absent");
}

TEST_F(TextLocalizedTest, SetTextShowsTheTextOrTheStringItself) {
    auto [label, localized] = Label("");
    struct Case {
        std::optional<std::string> key;
        std::string shown;
    };
    // The cases share one label and run in order, so each also shows that the former text is
    // replaced. The last one, with no value, must clear "just words". No tick runs between the
    // call and the check.
    for (const Case& c : {Case{"$hello", "Hello"}, Case{"$absent", "$absent"},
                          Case{"just words", "just words"}, Case{std::nullopt, ""}}) {
        localized->SetText(c.key);
        EXPECT_EQ(label->text, c.shown);
    }
}

}  // namespace
