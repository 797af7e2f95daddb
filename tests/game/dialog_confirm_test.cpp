/*
 * Opens the confirm and congratulation dialogs inside a menu rig and checks the texts they show,
 * the actions their buttons run and when they leave the scene. A dialog comes from a factory
 * resolved in the rig's container or through a DialogManager; the cases then step frames, press a
 * button by its object name and read labels back by path. One case reads its labels without
 * stepping a frame, on purpose. The label lookup prefers a confirm dialog, so a case that shows
 * both kinds must close the first before reading the second.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/menu/dialog/congradulation_dialog_controller.hpp"
#include "game/menu/dialog/dialog_manager.hpp"
#include "game/menu/dialog/yes_no_confirm_dialog_controller.hpp"
#include "game/money/money_service.hpp"
#include "menu_test_rig.hpp"

namespace {

using game::ConfirmDialogParam;

// Failures come back as marker texts in angle brackets, so a wrong path shows up in the EXPECT_EQ
// message instead of crashing the test.
std::string TextOf(engine::Scene& scene, const std::string& path) {
    // "Window/Caption" style lookup from the dialog's root.
    engine::GameObject* root = scene.Find("ConfirmDialog");
    // The congratulation dialog is looked for only when no confirm dialog is in the scene; with
    // both present its labels cannot be read through this helper.
    if (root == nullptr) {
        root = scene.Find("CongradulationDialog");
    }
    if (root == nullptr) {
        return "<no dialog>";
    }
    engine::GameObject* o = root;
    std::size_t start = 0;
    // Walks one path segment per turn. For "Window/Yes/Text" the first slash is at 6, giving
    // "Window" and a new start of 7; the next is at 10, giving "Yes"; then no slash is found and
    // "Text" is the last step. A missing child makes o null and ends the walk.
    while (o != nullptr && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        o = o->FindChild(path.substr(start, slash - start));
        // With slash at npos the substr above has already taken the rest of the path, and slash +
        // 1 would wrap around to 0 and start over.
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    if (o == nullptr) {
        return "<missing " + path + ">";
    }
    const auto* t = o->GetComponent<engine::Text>();
    return t == nullptr ? "<no text>" : t->text;
}

class DialogTest : public ::testing::Test {
  protected:
    game::YesNoConfirmDialogController::Factory& confirms() {
        return rig.container.Resolve<game::YesNoConfirmDialogController::Factory>();
    }
    menu_test::MenuRig rig;
};

TEST_F(DialogTest, AnAnswerRunsItsActionOnlyAndTheDialogDestroysItself) {
    // Both answers run on the same rig, so the second turn also relies on the first dialog being
    // gone: Find would otherwise see the old one.
    for (const std::string answer : {"Yes", "No"}) {
        int yes = 0;
        int no = 0;
        confirms().Create(ConfirmDialogParam(
            std::string("$dlg.quit.header"), [&] { ++yes; }, [&] { ++no; }));
        rig.Frames(1);
        ASSERT_NE(rig.scene().Find("ConfirmDialog"), nullptr);
        rig.Click(answer);
        EXPECT_EQ(yes, answer == "Yes" ? 1 : 0) << answer;
        EXPECT_EQ(no, answer == "No" ? 1 : 0) << answer;
        // Gone at the end of the frame of the press; a second press finds nothing.
        EXPECT_EQ(rig.scene().Find("ConfirmDialog"), nullptr) << answer;
        // One more frame shows that the closed dialog runs no action late; the sum stays 1
        // whichever button was pressed.
        rig.Frames(1);
        EXPECT_EQ(yes + no, 1);
    }
}

TEST_F(DialogTest, ShowsItsKeysTranslatedAndKeepsTheTemplateLabelsWhenGivenNone) {
    // The four texts are header, body, yes label and no label; the two empty lambdas between them
    // are the yes and no actions.
    confirms().Create(ConfirmDialogParam(
        std::string("$dlg.level.reset.header.text"), std::string("$dlg.level.reset.body.text"),
        [] {}, [] {}, std::string("$dlg.level.reset.btn.yes"), std::nullopt));
    rig.Frames(1);
    EXPECT_EQ(TextOf(rig.scene(), "Window/Caption"), "Restart level");
    EXPECT_EQ(TextOf(rig.scene(), "Window/Yes/Text"), "Restart");
    // No label given: the template's own "$dlg.btn.no" stays, translated.
    EXPECT_EQ(TextOf(rig.scene(), "Window/No/Text"), *rig.texts.GetLocalisedValue("$dlg.btn.no"));
}

TEST_F(DialogTest, ACaptionOfNoneEmptiesTheCaptionLabel) {
    // This shorter form passes one text and the two actions. The text goes to the body, and the
    // caption has to be emptied rather than left with the template's words.
    confirms().Create(ConfirmDialogParam(
        std::string("just words"), [] {}, [] {}));
    rig.Frames(1);
    EXPECT_EQ(TextOf(rig.scene(), "Window/Caption"), "");
    EXPECT_EQ(TextOf(rig.scene(), "Window/Body"), "just words");
}

TEST_F(DialogTest, TheCongratulationShowsItsThreeNumbers) {
    int next = 0;
    // The three numbers go in as railway length, wagon count and reward, and they differ so that a
    // swap between labels would be caught. The empty string after them is expected as an empty
    // body.
    rig.container.Resolve<game::CongradulationDialogController::Factory>().Create(
        game::CongradulationDialogParam(
            std::string("$dlg.congradulation.body.level.complete"), 5, 3, 15, std::string(),
            [&] { ++next; }, [] {}, std::string("$dlg.congradulation.btn.next"),
            std::string("$dlg.congradulation.btn.menu")));
    rig.Frames(1);
    EXPECT_EQ(TextOf(rig.scene(), "Window/Numbers/RailwayLenght"), "5");
    EXPECT_EQ(TextOf(rig.scene(), "Window/Numbers/WagonCount"), "3");
    EXPECT_EQ(TextOf(rig.scene(), "Window/Numbers/Reward"), "15");
    EXPECT_EQ(TextOf(rig.scene(), "Window/Body"), "");
    EXPECT_EQ(TextOf(rig.scene(), "Window/Yes/Text"),
              *rig.texts.GetLocalisedValue("$dlg.congradulation.btn.next"));
    rig.Click("Yes");
    EXPECT_EQ(next, 1);
    EXPECT_EQ(rig.scene().Find("CongradulationDialog"), nullptr);
}

TEST_F(DialogTest, ADialogMadeDuringAFrameShowsItsButtonLabelsTranslatedAtOnce) {
    // Made after the frame's starts ran, it is drawn before its labels start: the labels
    // must not wait for that to be translated.
    confirms().Create(ConfirmDialogParam(
        std::string("$dlg.level.reset.header.text"), std::string("$dlg.level.reset.body.text"),
        [] {}, [] {}, std::string("$dlg.level.reset.btn.yes"),
        std::string("$dlg.level.reset.btn.no")));
    // No frame is stepped between Create and these reads; adding one would let the labels start
    // and the case would no longer test anything of its own.
    EXPECT_EQ(TextOf(rig.scene(), "Window/Yes/Text"), "Restart");
    EXPECT_EQ(TextOf(rig.scene(), "Window/No/Text"), "Cancel");
    EXPECT_EQ(TextOf(rig.scene(), "Window/Caption"), "Restart level");
}

TEST_F(DialogTest, TheNoMoneyNoticeSaysWhatThePlayerHasAndHasOneAnswer) {
    rig.setting.isDebug = true;
    game::MoneyService money(rig.prefs, rig.bus);
    money.Plus(15);
    rig.container.BindInstance<game::MoneyService>(money);
    game::DialogManager dialogs(rig.container);
    // The balance is 15 and the price asked is 150, and the body has to name both.
    dialogs.NoMoneyDialog(150);
    rig.Frames(1);
    const std::string body = TextOf(rig.scene(), "Window/Body");
    EXPECT_NE(body.find("15"), std::string::npos) << body;
    EXPECT_NE(body.find("150"), std::string::npos) << body;
    // A brace left in the text would mean that a placeholder was never filled in.
    EXPECT_EQ(body.find('{'), std::string::npos) << body;
    EXPECT_EQ(TextOf(rig.scene(), "Window/Yes/Text"),
              *rig.texts.GetLocalisedValue("$dlg.no.money.btn.yes"));
    // Both answers would only close it: there is one button.
    EXPECT_FALSE(
        rig.scene().Find("ConfirmDialog")->FindChild("Window")->FindChild("No")->activeSelf());
    // The notice must be gone before the congratulation opens, because TextOf would go on reading
    // the confirm dialog.
    rig.Click("Yes");
    rig.Frames(1);
    EXPECT_EQ(rig.scene().Find("ConfirmDialog"), nullptr);

    // Here the wagon count comes first and the railway length second, the reverse of the order in
    // CongradulationDialogParam: 2 wagons, length 7, reward 14.
    dialogs.CongradulationDialog(2, 7, 14);
    rig.Frames(1);
    EXPECT_EQ(TextOf(rig.scene(), "Window/Caption"), "");
    EXPECT_EQ(TextOf(rig.scene(), "Window/Body"),
              *rig.texts.GetLocalisedValue("$dlg.congradulation.header"));
    EXPECT_EQ(TextOf(rig.scene(), "Window/Numbers/RailwayLenght"), "7");
    EXPECT_EQ(TextOf(rig.scene(), "Window/Numbers/WagonCount"), "2");
    EXPECT_EQ(TextOf(rig.scene(), "Window/Numbers/Reward"), "14");
}

// A player who wants to leave must not take "stay" for the way out: the decline button of
// the restart and leave questions shows a cross, not the exit door of the leave button.
TEST_F(DialogTest, TheDeclineButtonShowsACrossNotTheExitDoor) {
    confirms().Create(ConfirmDialogParam(
        std::string("$dlg.level.leave.header.text"), std::string("$dlg.level.leave.body.text"),
        [] {}, [] {}, std::string("$dlg.level.leave.btn.yes"),
        std::string("$dlg.level.leave.btn.no")));
    rig.Frames(1);
    // The button is found by name in the whole scene, which is clear because this case opens a
    // single dialog.
    engine::GameObject* no = rig.scene().Find("No");
    ASSERT_NE(no, nullptr);
    const auto* picture = no->GetComponent<engine::Image>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sprite, "button_no");
}

}  // namespace
