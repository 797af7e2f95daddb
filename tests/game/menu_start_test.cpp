/*
 * Checks the start menu, the game menu that takes its place, and the level buttons, against a
 * small catalogue of levels on disk. SetUp writes the level files, a test may store progress, and
 * Wire then builds the catalogue and binds it and the factories into the rig's container; after
 * that the menus are created through their factories as in the game. Wire's flag picks between the
 * start menu with one play button and the developer's list. Progress made during a test goes
 * through Complete, which updates the catalogue and fires the signal that moves the buttons on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../engine/storage_test_folder.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/text.hpp"
#include "game/level/level_load_manager.hpp"
#include "game/level/signal/level_complete_signal.hpp"
#include "game/menu/custom_menu_factory.hpp"
#include "game/menu/items_ui/current_menu_button_controller.hpp"
#include "game/menu/items_ui/menu_button_controller.hpp"
#include "game/menu/menu_prefabs.hpp"
#include "game/menu/menus/game_menu.hpp"
#include "game/menu/menus/start_menu.hpp"
#include "game/menu/menus/start_menu_more_level.hpp"
#include "game/menu/menus/start_menu_one_level.hpp"
#include "menu_test_rig.hpp"

namespace {

using game::LevelPackage;
using game::LevelPath;
using game::LevelState;

// The menu rig plus a catalogue of three SIMPLE and two TUTORIAL levels, both menus'
// factories and the level button factory, as the game binds them.
class StartMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* file : {"SIMPLE/0", "SIMPLE/1", "SIMPLE/2", "TUTORIAL/0", "TUTORIAL/1"}) {
            // An empty JSON object is enough, because these tests need the levels to be listed and
            // not played. The numbers run without gaps, so SIMPLE ends at 2 and TUTORIAL at 1.
            WriteTestFile(folder_.Path() / "Levels" / (std::string(file) + ".json"), "{}");
        }
    }

    // Builds the catalogue from the stored progress and binds everything.
    void Wire(bool debug) {
        rig.setting.isDebug = debug;
        levels_ = std::make_unique<game::LevelLoadManager>(rig.setting, rig.prefs, resources_,
                                                           folder_.Path(), random_, "en");
        levels_->Initialize();
        auto& c = rig.container;
        c.BindInstance<game::LevelLoadManager>(*levels_);
        // The lambda holds debug by value, since it runs when the factory is resolved and Wire's
        // parameter is gone by then.
        c.BindFactoryTo<game::Menu<game::StartMenu>::Factory,
                        game::CustomMenuFactory<game::StartMenu>>([debug](engine::Container& c) {
            return std::make_unique<game::CustomMenuFactory<game::StartMenu>>(
                c, debug ? game::MakeStartMenuMoreLevel() : game::MakeStartMenuOneLevel());
        });
        c.BindFactoryTo<game::Menu<game::GameMenu>::Factory,
                        game::CustomMenuFactory<game::GameMenu>>([](engine::Container& c) {
            return std::make_unique<game::CustomMenuFactory<game::GameMenu>>(c,
                                                                             game::MakeGameMenu());
        });
        c.BindFactory<game::MenuButtonController::Factory>(
            [this](engine::Container& c,
                   const game::LevelBtnParam& p) -> game::MenuButtonController& {
                // New buttons go under the object named Content, looked up at the time of
                // creation, so the menu holding the list must already be in the scene.
                engine::GameObject* content = rig.scene().Find("Content");
                EXPECT_NE(content, nullptr);
                auto& b = c.InstantiateComponent<game::MenuButtonController>(
                    rig.scene(), game::MakeMenuButtonPrefab(), content);
                b.Init(p);
                return b;
            });
    }

    game::StartMenu& OpenStartMenu() {
        auto& menu = rig.container.Resolve<game::Menu<game::StartMenu>::Factory>().Create();
        menu.Open();
        // Lets the opening animation finish, so that tests start from a menu at rest.
        rig.Frames(30);
        return menu;
    }

    std::string PlayLabel() {
        auto* button = rig.scene().Find("_button");
        // A missing button gives a text that no label has, so the comparison fails with a readable
        // message instead of a null pointer being followed.
        return button == nullptr ? "<none>"
                                 : button->FindChild("Text")->GetComponent<engine::Text>()->text;
    }

    void Complete(LevelPath level) {
        // The catalogue is updated before the signal fires, so that a listener which asks it for
        // the next level sees the new progress.
        levels_->Complete(level);
        rig.bus.Fire(game::LevelCompleteSignal(level));
    }

    menu_test::MenuRig rig;
    StorageTestFolder folder_;
    // Needs folder_ to be declared first, as the path is read during construction. levels_ comes
    // last and is therefore destroyed before the resources and the random source it was built
    // with.
    engine::ResourceStore resources_{TestDisk(), folder_.Path()};
    engine::Random random_{7};
    std::unique_ptr<game::LevelLoadManager> levels_;
};

TEST_F(StartMenuTest, ThePlayButtonOffersTheNextLevelAndAfterTheLastOneWhatTheCatalogueGives) {
    // Stored before Wire, because the catalogue reads the progress when it is built; a value set
    // later would not move the play button to level 1.
    rig.prefs.SetInt("SIMPLE_0", static_cast<int>(LevelState::COMPLETE));
    Wire(false);
    OpenStartMenu();
    auto* current = rig.scene().Find("_button")->GetComponent<game::CurrentMenuButtonController>();
    EXPECT_EQ(current->level(), LevelPath(1, LevelPackage::SIMPLE));
    // The level as a player counts, in the player's language (the rig's is English).
    EXPECT_EQ(PlayLabel(), "Simple tracks · Level 2");

    Complete(LevelPath(1, LevelPackage::SIMPLE));
    EXPECT_EQ(current->level(), LevelPath(2, LevelPackage::SIMPLE));
    // Level 3 has no file: every level is complete, so the catalogue picks one of them.
    Complete(LevelPath(2, LevelPackage::SIMPLE));
    ASSERT_TRUE(current->level().has_value());
    EXPECT_EQ(current->level()->Package(), LevelPackage::SIMPLE);
    // Levels 0, 1 and 2 are all acceptable here. The test does not tie itself to which of them the
    // catalogue picks.
    EXPECT_LE(current->level()->Number(), 2);
    // A tutorial level with a successor moves the button there, whatever the package.
    Complete(LevelPath(0, LevelPackage::TUTORIAL));
    EXPECT_EQ(current->level(), LevelPath(1, LevelPackage::TUTORIAL));
}

TEST_F(StartMenuTest, TheGameMenuHidesTheStartMenuUntilItHasSlidAway) {
    Wire(false);
    OpenStartMenu();
    auto& game = rig.container.Resolve<game::Menu<game::GameMenu>::Factory>().Create();
    game.Open();
    // No frame has run since Open: the start menu must be gone at once, while on closing it
    // returns only after the slide.
    EXPECT_EQ(rig.scene().Find("StartMenu(Clone)"), nullptr);
    ASSERT_NE(rig.scene().Find("GameMenu(Clone)"), nullptr);
    ASSERT_NE(rig.scene().Find("InventoryContent"), nullptr);
    EXPECT_EQ(game.sortingOrder(), 1);
    // A dialog opened now goes under the game menu and over its bars.
    rig.Frames(30);
    rig.Click("restartBtn");
    engine::GameObject* dialog = rig.scene().Find("ConfirmDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parent(), rig.scene().Find("GameMenu(Clone)"));
    // Declining closes only the dialog. The game menu has to survive it, as the next part closes
    // that menu itself.
    rig.Click("No");
    EXPECT_EQ(rig.scene().Find("ConfirmDialog"), nullptr);
    EXPECT_NE(rig.scene().Find("GameMenu(Clone)"), nullptr);

    game.Close();
    rig.Frames(2);
    EXPECT_EQ(rig.scene().Find("StartMenu(Clone)"), nullptr);  // still sliding away
    rig.Frames(30);
    EXPECT_NE(rig.scene().Find("StartMenu(Clone)"), nullptr);
    EXPECT_EQ(rig.scene().Find("GameMenu(Clone)"), nullptr);
}

TEST_F(StartMenuTest, ThePanelButtonsAskWithTheirOwnKeys) {
    Wire(false);
    OpenStartMenu();
    auto& game = rig.container.Resolve<game::Menu<game::GameMenu>::Factory>().Create();
    game.Open();
    rig.Frames(30);
    struct Case {
        const char* button;
        const char* caption;
    };
    for (const Case c : {Case{"restartBtn", "$dlg.level.reset.header.text"},
                         Case{"exitBtn", "$dlg.level.leave.header.text"}}) {
        rig.Click(c.button);
        engine::GameObject* caption = rig.scene().Find("Caption");
        ASSERT_NE(caption, nullptr) << c.button;
        EXPECT_EQ(caption->GetComponent<engine::Text>()->text,
                  *rig.texts.GetLocalisedValue(c.caption));
        // Closes the dialog before the next round, so that the search for Caption cannot find the
        // old one.
        rig.Click("No");
    }
}

TEST_F(StartMenuTest, TheDeveloperListShowsTheChosenPackageWithTheNewLevelButtonFirst) {
    Wire(true);
    // The cast holds only because Wire(true) binds the developer's menu; after Wire(false) the
    // same factory makes a different class.
    auto& menu = static_cast<game::StartMenuMoreLevel&>(OpenStartMenu());
    engine::GameObject* content = rig.scene().Find("Content");
    ASSERT_NE(content, nullptr);
    auto labels = [&] {
        std::vector<std::string> out;
        for (const auto& child : content->children()) {
            out.push_back(child->FindChild("Text")->GetComponent<engine::Text>()->text);
        }
        return out;
    };
    // The list opens on TUTORIAL, which has two levels, and the button for a new level makes three
    // entries.
    EXPECT_EQ(labels(), (std::vector<std::string>{"Create new", "Level 0", "Level 1"}));
    EXPECT_EQ(menu.all().size(), 3u);

    // The dropdown is set with the package's enum value, so its options have to stand in the order
    // of LevelPackage.
    menu.levelType->SetValue(static_cast<int>(LevelPackage::SIMPLE));
    rig.Frames(1);  // the old buttons go at the end of the frame
    EXPECT_EQ(labels(), (std::vector<std::string>{"Create new", "Level 0", "Level 1", "Level 2"}));
    for (const auto& b : menu.all()) {
        ASSERT_TRUE(b);
        // This covers the button for a new level as well: it carries the chosen package, although
        // it stands for no existing level.
        EXPECT_EQ(b->level()->Package(), LevelPackage::SIMPLE);
    }
    // The buttons sit side by side inside the list, not on top of each other.
    auto* first = engine::Widget::LayoutOf(*content->GetChild(0));
    auto* second = engine::Widget::LayoutOf(*content->GetChild(1));
    EXPECT_NE(first->ScreenRect().Center().y, second->ScreenRect().Center().y);
}

TEST_F(StartMenuTest, LevelButtonsFollowCompletedLevels) {
    Wire(true);
    auto& menu = static_cast<game::StartMenuMoreLevel&>(OpenStartMenu());
    menu.levelType->SetValue(static_cast<int>(LevelPackage::SIMPLE));
    rig.Frames(1);
    // Looks the button up anew on each call and goes by level number, not by place, because the
    // button for a new level shifts the places by one.
    auto button = [&](int number) -> game::MenuButtonController& {
        for (const auto& b : menu.all()) {
            if (b->level()->Number() == number) {
                return *b;
            }
        }
        throw std::runtime_error("no button");
    };
    EXPECT_EQ(button(1).shownState(), LevelState::LOCKED);
    EXPECT_TRUE(button(1).Lock->activeSelf());
    // Developer mode: a locked level still plays.
    EXPECT_TRUE(button(1).button->interactable);

    Complete(LevelPath(0, LevelPackage::SIMPLE));
    EXPECT_EQ(button(0).shownState(), LevelState::COMPLETE);
    EXPECT_TRUE(button(0).Complete->activeSelf());
    // Completing level 0 unlocks just its successor: 0 becomes COMPLETE, 1 goes from LOCKED to
    // ACTIVE, and 2 stays LOCKED.
    EXPECT_EQ(button(1).shownState(), LevelState::ACTIVE);
    EXPECT_FALSE(button(1).Lock->activeSelf());
    EXPECT_EQ(button(2).shownState(), LevelState::LOCKED);
    // Another package's level 0 changes nothing here.
    Complete(LevelPath(0, LevelPackage::TUTORIAL));
    EXPECT_EQ(button(1).shownState(), LevelState::ACTIVE);
    EXPECT_EQ(button(0).shownState(), LevelState::COMPLETE);
}

TEST(MenuButtonTest, OutsideDeveloperModeALockedLevelTakesNoPress) {
    engine::test::UiRig ui;
    game::GameSetting setting;
    // The developer's list in Russian keeps its words.
    auto prefs = engine::PreferenceStore::InMemory();
    prefs.SetInt("lang", 2);
    const engine::ResourceStore resources{
        TestDisk(), std::filesystem::path(TRACKLAY_TEST_ASSETS) / "Resources"};
    game::LocalisationSystem texts{prefs, resources, "en"};
    auto& root = ui.runtime.scene().CreateObject("Canvas");
    root.AddComponent<engine::Canvas>();
    auto& button = *game::MakeMenuButtonPrefab()(ui.runtime.scene(), &root)
                        .GetComponent<game::MenuButtonController>();
    // There is no container here to supply these, so they are set by hand. Both come before Init,
    // whose results below depend on the mode and the language.
    button.SetSetting(setting);
    button.SetTexts(texts);
    for (const LevelState s : {LevelState::LOCKED, LevelState::ACTIVE, LevelState::COMPLETE}) {
        // The same button is reused for the three states, so each Init must also undo what the one
        // before it showed, such as the lock.
        button.Init(game::LevelBtnParam(4, LevelPackage::SIMPLE, s));
        EXPECT_EQ(button.button->interactable, s != LevelState::LOCKED);
        EXPECT_EQ(button.Lock->activeSelf(), s == LevelState::LOCKED);
        EXPECT_EQ(button.Complete->activeSelf(), s == LevelState::COMPLETE);
        // The developer's label shows the raw number, 4 for level 4, whereas the play button
        // counts from one and calls level 1 "Level 2".
        EXPECT_EQ(button.text->text, "Уровень 4");
    }
    // The reserved number replaces the usual label with the words for creating a level, even
    // though the button last showed level 4.
    button.Init(
        game::LevelBtnParam(LevelPath::kNewLevelNumber, LevelPackage::SIMPLE, LevelState::ACTIVE));
    EXPECT_EQ(button.text->text, "Создать новый");
}

}  // namespace
