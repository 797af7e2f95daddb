// The player hears once that progress is not being saved, and again when it is.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../engine/preference_shelf.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/preference_store.hpp"
#include "flow_fixture.hpp"
#include "game/localization/text_localized.hpp"
#include "game/menu/dialog/confirm_dialog_controller.hpp"

namespace {

class SavingNoticeTest : public flow_test::GameSceneTest {
  protected:
    // Storage that fills up and frees again, as a disk or the browser's local storage does.
    void UseShelf() { prefs_ = std::make_unique<engine::PreferenceStore>(OnShelf(shelf_)); }
    // The body keys of the dialogs open now.
    std::vector<std::string> Shown() {
        std::vector<std::string> keys;
        scene().ForEachActive([&](engine::GameObject& object) {
            if (auto* dialog = object.GetComponent<game::ConfirmDialogController>()) {
                if (dialog->body && dialog->body->Key()) {
                    keys.push_back(*dialog->body->Key());
                }
            }
        });
        return keys;
    }
    void Answer() {
        scene().ForEachActive([&](engine::GameObject& object) {
            if (auto* dialog = object.GetComponent<game::ConfirmDialogController>()) {
                dialog->Decline();
            }
        });
        Frames(30);
    }

    ShelfMedium::Shelf shelf_;
};

TEST_F(SavingNoticeTest, SaysOnceThatProgressIsNotSavedAndAgainWhenItIs) {
    UseShelf();
    Build();
    Frames(30);
    EXPECT_TRUE(Shown().empty());

    shelf_.full = true;
    prefs_->SetInt("SIMPLE_0", 1);
    Frames(2);
    EXPECT_EQ(Shown(), std::vector<std::string>{"$dlg.saving.stopped.body"});
    Answer();
    // Every later change still fails, and tries again; the player is not told twice, not
    // even by a scene built anew (a language change).
    prefs_->SetInt("SIMPLE_1", 1);
    Build();
    Frames(30);
    prefs_->AddInt("balance", 5);
    Frames(2);
    EXPECT_TRUE(Shown().empty());

    shelf_.full = false;
    prefs_->SetInt("SIMPLE_2", 1);
    Frames(2);
    EXPECT_EQ(Shown(), std::vector<std::string>{"$dlg.saving.again.body"});
    Answer();
    ASSERT_TRUE(shelf_.document.has_value());
    for (const char* kept : {"SIMPLE_0", "SIMPLE_1", "SIMPLE_2", "balance"}) {
        EXPECT_NE(shelf_.document->find(kept), std::string::npos) << kept;
    }
}

// A failure that ends before any menu could show it leaves nothing to say.
TEST_F(SavingNoticeTest, SaysNothingWhenSavingWorksAgainBeforeThePlayerWasTold) {
    UseShelf();
    shelf_.full = true;
    prefs_->SetInt("lang", 1);
    shelf_.full = false;
    prefs_->SetInt("lang", 2);
    Build();
    Frames(30);
    EXPECT_TRUE(Shown().empty());
}

// A preference file that exists but cannot be read is never replaced: the player hears at
// start that nothing is saved.
TEST_F(SavingNoticeTest, AnUnreadablePreferenceFileIsToldAtStart) {
    std::filesystem::create_directories(data_ / "prefs.json");
    prefs_ = std::make_unique<engine::PreferenceStore>(TestDisk(), data_);
    Build();
    Frames(30);
    EXPECT_EQ(Shown(), std::vector<std::string>{"$dlg.saving.stopped.body"});
}

}  // namespace
