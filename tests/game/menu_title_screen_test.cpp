// The title screen's package buttons and the options dialog's reset, in a whole game scene
// whose levels come from a data folder.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "../engine/preference_shelf.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "flow_fixture.hpp"
#include "game/level/level_load_manager.hpp"
#include "game/level/level_package_btn.hpp"
#include "game/level/level_type_money.hpp"
#include "game/level/signal/reset_progress_signal.hpp"
#include "game/menu/dialog/option_dialog_controller.hpp"
#include "game/money/purchase_manager.hpp"

namespace {

using game::LevelPachageStatus;
using game::LevelPackage;

// The tests write their level files and preferences first, then call Build, then ShowPackages,
// because the buttons are judged by what the data folder and the store held when the scene came
// up.
class TitleScreenTest : public flow_test::GameSceneTest {
  protected:
    game::LevelPackageBtn& Button(const std::string& package) {
        engine::GameObject* o = scene().Find("Package_" + package);
        EXPECT_NE(o, nullptr) << package;
        return *o->GetComponent<game::LevelPackageBtn>();
    }
    // Clicks the button component directly instead of tapping the screen, then runs 30 frames
    // before the caller looks at the package buttons.
    void ShowPackages() {
        scene().Find("startBtn")->GetComponent<engine::Button>()->Click();
        Frames(30);
    }
};

// Only SIMPLE and PORTAL get a level file here; the other five packages have none and must all
// read as in development.
TEST_F(TitleScreenTest, APackageWhoseFolderHoldsNoLevelIsLockedAndTakesNoPress) {
    WriteLevel("SIMPLE/0", flow_test::kTwoStations);
    WriteLevel("PORTAL/0", flow_test::kTwoStations);
    Build();
    ShowPackages();
    for (const char* package : {"TUTORIAL", "STATIC", "BRIDGE", "CROSSROADS", "SMALL"}) {
        SCOPED_TRACE(package);
        game::LevelPackageBtn& button = Button(package);
        EXPECT_EQ(button.status(), LevelPachageStatus::IN_DEVELOP);
        EXPECT_EQ(button.gameObject().GetComponent<engine::Image>()->sprite, "button_develop");
        EXPECT_TRUE(button.locked->activeSelf());
        EXPECT_FALSE(button.levelTypeMoneyVirtual->gameObject().activeSelf());
        EXPECT_FALSE(button.startBtn->IsInteractable());
    }
    // The counterpart: one level file is enough to leave the in-development state. With nothing
    // bought, SIMPLE is for sale, which is not the same as locked, and PORTAL is open.
    EXPECT_EQ(Button("SIMPLE").status(), LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY);
    EXPECT_FALSE(Button("SIMPLE").locked->activeSelf());
    EXPECT_EQ(Button("PORTAL").status(), LevelPachageStatus::OPEN);
}

// Two packages are for sale, so the test can tell a purchase that opens its own button from one
// that opens them all.
TEST_F(TitleScreenTest, APurchaseOpensItsOwnButtonOneFrameLaterAndOnlyThatOne) {
    WriteLevel("SIMPLE/0", flow_test::kTwoStations);
    WriteLevel("STATIC/0", flow_test::kTwoStations);
    // Stored before the scene is built, and enough for the price of 250 paid below.
    prefs_->SetInt("balance", 1000);
    Build();
    ShowPackages();
    Get<game::PurchaseManager>().BuyLevelBlockForVirtual(LevelPackage::STATIC, 250);
    game::LevelPackageBtn& bought = Button("STATIC");
    // No frame has run since the purchase, so the status must change within the call itself, while
    // the price shown on the button is still the old look.
    EXPECT_EQ(bought.status(), LevelPachageStatus::OPEN);
    // The look follows a frame later.
    EXPECT_TRUE(bought.levelTypeMoneyVirtual->gameObject().activeSelf());
    Frames(2);
    EXPECT_FALSE(bought.levelTypeMoneyVirtual->gameObject().activeSelf());
    EXPECT_EQ(bought.gameObject().GetComponent<engine::Image>()->sprite, "button_open");
    EXPECT_EQ(Button("SIMPLE").status(), LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY);

    // A reset (the store cleared first) returns it to sale at once.
    prefs_->DeleteKey("STATIC");
    // No frame passes between the signal and the checks, so here the status and the look both
    // change while the signal is handled, unlike after a purchase. The key has to be gone before
    // the signal goes out, or the package would still count as bought.
    Get<engine::SignalBus>().Fire(game::ResetProgressSignal{});
    EXPECT_EQ(bought.status(), LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY);
    EXPECT_TRUE(bought.levelTypeMoneyVirtual->gameObject().activeSelf());
}

TEST_F(TitleScreenTest, TheResetForgetsEveryListedLevelAndKeepsWhatIsNotProgress) {
    // 55 levels: the completion of levels 50 and above is progress as well.
    for (int n = 0; n < 55; ++n) {
        WriteLevel("STATIC/" + std::to_string(n), flow_test::kTwoStations);
    }
    // The keys sit on the edges: the first level, 49 and 50 on both sides of the fiftieth, and 54
    // as the last one written. SMALL_3 has no level file at all and must be forgotten too.
    for (const char* key : {"STATIC_0", "STATIC_49", "STATIC_50", "STATIC_54", "SMALL_3"}) {
        prefs_->SetInt(key, 1);
    }
    // Several of these values are 0, so the check below reads with a default of -1; a deleted key
    // then gives -1 and cannot pass for a kept 0.
    const std::pair<const char*, int> kept[] = {
        {"lang", 3}, {"music", 0}, {"sounds", 0}, {"VOLUME", 0}, {"hint_count", 12}};
    for (const auto& [key, value] : kept) {
        prefs_->SetInt(key, value);
    }
    // A bought package, the balance and the wagon count are progress as well, although no level
    // file names them.
    prefs_->SetInt("STATIC", 1);
    prefs_->SetInt("balance", 77);
    prefs_->SetInt("wagon_count", 4);
    Build();
    int resets = 0;
    auto sub = Get<engine::SignalBus>().Listen<game::ResetProgressSignal>(
        [&](const game::ResetProgressSignal&) { ++resets; });

    game::OptionDialogController::ResetProgress(*prefs_, &Get<game::LevelLoadManager>(),
                                                &Get<engine::SignalBus>());
    for (const char* key : {"STATIC_0", "STATIC_49", "STATIC_50", "STATIC_54", "SMALL_3", "STATIC",
                            "balance", "wagon_count"}) {
        EXPECT_FALSE(prefs_->HasKey(key)) << key;
    }
    for (const auto& [key, value] : kept) {
        EXPECT_EQ(prefs_->GetInt(key, -1), value) << key;
    }
    // One signal for the whole reset, however many keys it removed.
    EXPECT_EQ(resets, 1);
}

// The reset is one write of the whole document: a kill part-way leaves all of the progress or
// none of it. What another game on the data folder stored meanwhile is reset too.
TEST(ResetProgress, IsOneWriteAndForgetsWhatAnotherGameStoredToo) {
    ShelfMedium::Shelf shelf;
    std::string text = "{\"hint_count\": 5, \"lang\": 2, \"balance\": 40, \"SIMPLE\": 1";
    // With 50 level keys besides the others, a reset that wrote once per key would show up as
    // dozens of writes in the count below.
    for (int n = 0; n < 50; ++n) {
        text += ", \"STATIC_" + std::to_string(n) + "\": 1";
    }
    shelf.document = text + "}";
    engine::PreferenceStore prefs = OnShelf(shelf);
    // Position 1 is just after the opening brace, and the inserted text ends in a comma, so the
    // document stays valid. It goes in after `prefs` was made, as a change this store did not
    // write itself.
    shelf.document->insert(1, "\"PORTAL_7\": 1, ");  // another game completed a level
    // Neither a level list nor a bus is given, so the level keys have to be found in the stored
    // document alone.
    game::OptionDialogController::ResetProgress(prefs, nullptr, nullptr);
    EXPECT_EQ(shelf.writes, 1);
    const auto parsed = engine::PreferenceStore::ParseText(*shelf.document);
    // Compared as a list, so the two survivors must also keep their order in the document.
    EXPECT_EQ(parsed.values,
              (std::vector<std::pair<std::string, int32_t>>{{"hint_count", 5}, {"lang", 2}}));
    EXPECT_FALSE(prefs.HasKey("PORTAL_7"));
}

}  // namespace
