/*
 * Runs the tutorial finger inside a full game scene with scripts written by each test. UseScripts
 * lays out a resource folder and builds the game, Start begins a level, and the tests then let
 * frames pass and read the shown step. Steps end through a map cell being taken or a hint signal,
 * which the tests cause directly, without pointer input. The rest covers how names become screen
 * points, the hint granted by a hint button step, the life of the runner across restarts and level
 * end, and scripts that can't be used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"
#include "flow_fixture.hpp"
#include "game/hint/count_hint_manager.hpp"
#include "game/hint/hint_executed_signal.hpp"
#include "game/installers/game_installer.hpp"
#include "game/level/signal/level_complete_signal.hpp"
#include "game/map/game_map_service.hpp"
#include "game/menu/menus/game_menu.hpp"
#include "game/tutorial/data/tutorial_current_step_info.hpp"
#include "game/tutorial/tutorial_controller.hpp"

namespace {

using flow_test::GameSceneTest;
using game::LevelPackage;
using game::LevelPath;
using game::TutorialController;
using game::TutorialCurrentStepInfo;

// Two stations on row 5 and a LINE2, then a corner, to lay between them.
const char* kLevel =
    R"({"inventory":[{"position":{"x":2,"y":5},"tubeType":2,"rotate":0,"projection":0},)"
    R"({"position":{"x":4,"y":5},"tubeType":5,"rotate":0,"projection":0}],)"
    R"("stations":[{"position":{"x":0,"y":5},"rotate":0,"stationType":0},)"
    R"({"position":{"x":6,"y":5},"rotate":0,"stationType":0}],)"
    R"("stones":[],"trains":[],"portals":[],"rivers":[]})";

// An empty name stands for a point on the board, fixed at (3,7). A named point carries no
// position, since the name alone decides where it lies.
std::string Point(const std::string& name) {
    return name.empty() ? R"({"objectName":null,"movePosition":{"x":3,"y":7,"z":0}})"
                        : R"({"objectName":")" + name + R"("})";
}

// One step: the finger from first to second, ended by a cell or the hint button.
std::string Step(const std::string& first, int action, const std::string& second, int busyX = 0,
                 int busyY = 0, const std::string& click = "") {
    // With the default arguments the busy point is (0,0,0), which means none, and the button name
    // is empty. Such a step has no way to end, which tests use to hold the script at a known
    // place.
    return R"({"first":)" + Point(first) + R"(,"actionType":)" + std::to_string(action) +
           R"(,"second":)" + Point(second) +
           R"(,"completionCondition":{"levelCompletion":false,"clickBtn":")" + click +
           R"(","busyPoint":{"x":)" + std::to_string(busyX) + R"(,"y":)" + std::to_string(busyY) +
           R"(,"z":0}}})";
}

std::string Script(std::initializer_list<std::string> steps) {
    std::string text = R"({"steps":[)";
    bool first = true;
    for (const std::string& step : steps) {
        text += (first ? "" : ",") + step;
        first = false;
    }
    return text + "]}";
}

// Adds a private resource folder to the game scene fixture, along with short ways to start levels
// and read the tutorial's state. Every test has to call UseScripts first, because that is where
// the game gets built.
class TutorialRunner : public GameSceneTest {
  protected:
    // The game's resources, with these tutorial scripts instead of the shipped ones.
    void UseScripts(const std::map<int, std::string>& scripts) {
        // Redirects the resources to the test's own folder. All files have to be in place before
        // Build() at the end of this method.
        resourcesRoot_ = data_ / "resources";
        // The one shipped file that is carried over; the rest of the new folder is written here.
        const std::filesystem::path csv = "Localisation/Localization.csv";
        std::filesystem::create_directories((resourcesRoot_ / csv).parent_path());
        std::filesystem::copy_file(flow_test::AssetsFolder() / "Resources" / csv,
                                   resourcesRoot_ / csv);
        std::filesystem::create_directories(resourcesRoot_ / "Tutorial/TUTORIAL");
        for (const auto& [number, text] : scripts) {
            // The file name is the level number, which is how script 0 gets the address
            // Tutorial/TUTORIAL/0.
            std::ofstream(resourcesRoot_ / "Tutorial/TUTORIAL" / (std::to_string(number) + ".json"))
                << text;
        }
        // Levels 0 to 2 exist whichever scripts were given, so a level without a script can be
        // started too.
        for (int n = 0; n < 3; ++n) {
            WriteLevel("TUTORIAL/" + std::to_string(n), kLevel);
        }
        // Clears the log so that later searches can't match lines left by earlier tests.
        engine::Log::ClearHistory();
        Build();
    }
    void Start(int number) {
        controller().StartGame(LevelPath(number, LevelPackage::TUTORIAL));
        Frames(1);
    }
    // Counts 60 frames to a second and rounds up, so a wait is not cut short: 0.5 gives 30 frames.
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.0f))); }
    // Null while there is no game menu or the menu has no tutorial. Fetch it again after a start
    // or a level end, because the runner is replaced or removed then.
    TutorialController* runner() {
        game::GameMenu* menu = controller().GetGameMenu();
        return menu != nullptr ? menu->Tutorial() : nullptr;
    }
    // -1 covers both a missing runner and a runner that shows no step. Tests that need to tell
    // these apart also check runner().
    int ShownStep() {
        TutorialController* r = runner();
        return r != nullptr && r->CurrentStep() != nullptr ? r->CurrentStep()->CurrentStepIndex()
                                                           : -1;
    }
    engine::Vec2 Screen(engine::Vec3 world) {
        return runtime_->mainCamera()->WorldToScreenPoint(world);
    }
    // Compares x and y on the screen with a hundredth of a unit to spare; z plays no part.
    void ExpectNear(engine::Vec3 actual, engine::Vec2 wanted) {
        EXPECT_NEAR(actual.x, wanted.x, 0.01f);
        EXPECT_NEAR(actual.y, wanted.y, 0.01f);
    }
};

// Placeholders are filled from GameInstaller's running numbers: %LI takes the last inventory
// number, %LO the last board object number. With 2 and 4 the text would become
// "Inv_ANGEL_2|St_SIMPLE_44"; the doubled %LO shows that repeats are replaced too.
TEST_F(TutorialRunner, TheCursorNamesTheNewestButtonAndPieceAndConvertsOnlyBoardObjects) {
    UseScripts({});
    Start(1);
    Seconds(0.5f);
    engine::Runtime& rt = *runtime_;
    // The corner is the newest button; the finish station the newest numbered board object.
    EXPECT_EQ(TutorialCurrentStepInfo::ResolveName("Inv_ANGEL_%LI|St_SIMPLE_%LO%LO"),
              "Inv_ANGEL_" + std::to_string(game::GameInstaller::LastInventoryNumber()) +
                  "|St_SIMPLE_" + std::to_string(game::GameInstaller::LastTubeNumber()) +
                  std::to_string(game::GameInstaller::LastTubeNumber()));
    std::string error;
    const auto button = TutorialCurrentStepInfo::GetCursorPoint({"Inv_ANGEL_%LI", {}}, rt, &error);
    ASSERT_TRUE(button) << error;
    // The layout has to be up to date before a widget's rectangle is read for comparison.
    rt.ui().Layout();
    engine::GameObject* angel = scene().Find(TutorialCurrentStepInfo::ResolveName("Inv_ANGEL_%LI"));
    ASSERT_NE(angel, nullptr);
    ExpectNear(*button, engine::Widget::LayoutOf(*angel)->ScreenRect().Center());

    // Buttons are already in screen space, so the expected point is the centre of the rectangle,
    // with no camera involved.
    const auto help = TutorialCurrentStepInfo::GetCursorPoint({"HelpBtn", {}}, rt, &error);
    ASSERT_TRUE(help) << error;
    ExpectNear(*help, engine::Widget::LayoutOf(*scene().Find("HelpBtn"))->ScreenRect().Center());

    // A station is on the board like a piece: its world position goes through the camera.
    const auto station = TutorialCurrentStepInfo::GetCursorPoint({"St_SIMPLE_%LO", {}}, rt, &error);
    ASSERT_TRUE(station) << error;
    ExpectNear(*station, Screen({6.0f, 5.0f, 0.0f}));

    // Without a name the position itself is used, as a point on the board seen through the camera.
    const auto cell =
        TutorialCurrentStepInfo::GetCursorPoint({std::nullopt, {4.0f, 5.0f, 0.0f}}, rt, &error);
    ASSERT_TRUE(cell) << error;
    ExpectNear(*cell, Screen({4.0f, 5.0f, 0.0f}));

    // The level has no LINE4, so the lookup fails. The error must carry the resolved name with its
    // number, not the placeholder, so that it shows what was searched for.
    EXPECT_FALSE(TutorialCurrentStepInfo::GetCursorPoint({"Obj_LINE4_%LO", {}}, rt, &error));
    EXPECT_NE(error.find("Obj_LINE4_" + std::to_string(game::GameInstaller::LastTubeNumber())),
              std::string::npos)
        << error;
}

// Uses a cursor without a runner. It starts before the first step; NextStep() returns the cursor
// itself while there is a step and null once there are none. Running out is not an error, so
// Error() stays empty, and the positions of the last step remain readable.
TEST_F(TutorialRunner, TheLastStepStaysWhenTheCursorRunsOut) {
    UseScripts({});
    Start(1);
    game::TutorialStepDto only;
    only.second.movePosition = {2.0f, 3.0f, 0.0f};
    TutorialCurrentStepInfo cursor({only}, *runtime_);
    EXPECT_FALSE(cursor.HasStep());
    ASSERT_EQ(cursor.NextStep(), &cursor);
    EXPECT_EQ(cursor.NextStep(), nullptr);
    EXPECT_EQ(cursor.NextStep(), nullptr);
    EXPECT_TRUE(cursor.Error().empty());
    ASSERT_TRUE(cursor.HasStep());
    ExpectNear(cursor.SecondPosition(), Screen({2.0f, 3.0f, 0.0f}));
}

TEST_F(TutorialRunner, AStepEndsWhenItsCellIsTakenAlsoWhenItWasTakenBefore) {
    // Step 0 waits for a station's cell, taken from the start; step 1 for a free one.
    UseScripts({{0, Script({Step("", 1, "", 1, 5), Step("", 2, "", 3, 5)})}});
    Start(0);
    ASSERT_NE(runner(), nullptr);
    Seconds(0.5f);
    EXPECT_EQ(ShownStep(), 1);
    // Two more seconds show that a step does not end by time alone while its cell is free.
    Seconds(2.0f);
    EXPECT_EQ(ShownStep(), 1);
    const std::vector<game::Vector3Int> cell{{3, 5, 0}};
    // Marks the cell directly in the map, as if a piece had been laid there; the runner must
    // notice on the next frame.
    Get<game::GameMapService>().SetToMap(cell, game::MapBusyWeight::BUSY);
    Frames(1);
    EXPECT_EQ(ShownStep(), -1);
    Seconds(0.2f);
    EXPECT_EQ(ShownStep(), -1);
    // The script has run out: the finger stays where it stopped until the level is over.
    ASSERT_NE(runner(), nullptr);
    EXPECT_NE(runner()->Finger(), nullptr);
}

// Step 0 waits for the hint button, step 1 for nothing, and step 2 for the hint button again. If
// step 1 accepted the second signal, the script would move on to step 2.
TEST_F(TutorialRunner, OnlyAHintButtonStepEndsWithTheHintButton) {
    UseScripts({{0, Script({Step("HelpBtn", 2, "HelpBtn", 0, 0, "HelpBtn"), Step("", 2, ""),
                            Step("", 2, "", 0, 0, "HelpBtn")})}});
    Start(0);
    Seconds(0.5f);
    ASSERT_EQ(ShownStep(), 0);
    auto& bus = Get<engine::SignalBus>();
    // Fires the signal itself in place of a button press. Its flag is false here and true the
    // second time; false is enough to end the step.
    bus.Fire(game::HintExecutedSignal(false));
    Seconds(0.2f);
    ASSERT_EQ(ShownStep(), 1);
    // A press in a step that does not ask for it changes nothing.
    bus.Fire(game::HintExecutedSignal(true));
    Seconds(0.2f);
    EXPECT_EQ(ShownStep(), 1);
}

// Reaching a hint button step adds one hint, so that the player has one to spend. The grant is
// remembered per level: restarting level 0 shows the step again without a second hint, while level
// 1 gives its own.
TEST_F(TutorialRunner, TheHintButtonStepGivesOneHintPerLevelOnly) {
    const std::string script = Script({Step("HelpBtn", 2, "HelpBtn", 0, 0, "HelpBtn")});
    UseScripts({{0, script}, {1, script}});
    auto& hints = Get<game::CountHintManager>();
    const int first = hints.HintCount();
    Start(0);
    Seconds(0.5f);
    EXPECT_EQ(hints.HintCount(), first + 1);
    Start(0);
    Seconds(0.5f);
    EXPECT_EQ(ShownStep(), 0);
    EXPECT_EQ(hints.HintCount(), first + 1);
    Start(1);
    Seconds(0.5f);
    EXPECT_EQ(hints.HintCount(), first + 2);
    // The stored mark under the level's own key is what keeps a restart from granting again.
    EXPECT_EQ(
        prefs_->GetInt(TutorialController::HintGrantKey(LevelPath(1, LevelPackage::TUTORIAL))), 1);
}

TEST_F(TutorialRunner, StartingTheLevelAgainBeginsTheTutorialAgainWithOneRunner) {
    // The cell (1,5) is taken from the start, so step 0 ends by itself and the script rests on
    // step 1, which has no ending.
    UseScripts({{0, Script({Step("", 1, "", 1, 5), Step("", 2, "")})}});
    Start(0);
    Seconds(0.5f);
    ASSERT_EQ(ShownStep(), 1);
    // Kept just to compare addresses; after the restart it must not be dereferenced.
    TutorialController* old = runner();
    Start(0);
    EXPECT_NE(runner(), old);
    Frames(1);
    int runners = 0;
    // Counts runners over the whole scene, because the menu's pointer would not reveal an old one
    // still active.
    scene().ForEachActive([&](engine::GameObject& o) {
        runners += o.GetComponent<TutorialController>() != nullptr ? 1 : 0;
    });
    EXPECT_EQ(runners, 1);
    Seconds(0.5f);
    EXPECT_EQ(ShownStep(), 1);
    EXPECT_EQ(runner()->Cursor()->CurrentStepIndex(), 1);
}

// The tutorial ends in two stages. When the train starts, the finger and the shown step go but the
// runner stays, so it can still be asked here. The level complete signal then removes the runner
// itself.
TEST_F(TutorialRunner, TheTrainTakesTheFingerAndTheLevelsEndTheRunner) {
    UseScripts({{0, Script({Step("", 1, "")})}});
    Start(0);
    Seconds(0.5f);
    ASSERT_NE(runner()->Finger(), nullptr);
    controller().SetState(game::GameStates::GoTrain);
    Frames(1);
    EXPECT_EQ(runner()->Finger(), nullptr);
    EXPECT_EQ(ShownStep(), -1);
    Get<engine::SignalBus>().Fire(game::LevelCompleteSignal(LevelPath(0, LevelPackage::TUTORIAL)));
    Frames(1);
    EXPECT_EQ(runner(), nullptr);
}

// One script that can't be shown and a text its log line must contain. The script is a std::string
// because one case is put together by Script().
struct UnusableCase {
    const char* name;
    std::string script;
    const char* logged;  // besides the script's address
};

// TutorialRunner is already a test fixture, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TutorialRunnerUnusable : public TutorialRunner,
                               public ::testing::WithParamInterface<UnusableCase> {};

// The level always plays; the finger is left out and one error line names the script.
TEST_P(TutorialRunnerUnusable, TheLevelPlaysWithoutTheFinger) {
    UseScripts({{0, GetParam().script}});
    Start(0);
    Seconds(0.5f);
    EXPECT_EQ(controller().State(), game::GameStates::LevelStart);
    EXPECT_EQ(ShownStep(), -1);
    // Some failures may leave a runner and others none. Both are accepted, as long as no finger is
    // shown.
    if (TutorialController* r = runner()) {
        EXPECT_EQ(r->Finger(), nullptr);
    }
    bool named = false;
    for (const std::string& line : engine::Log::History()) {
        // Both texts must stand in the same line; two separate lines holding one each do not
        // count.
        named = named || (line.find("Tutorial/TUTORIAL/0") != std::string::npos &&
                          line.find(GetParam().logged) != std::string::npos);
    }
    EXPECT_TRUE(named) << GetParam().name;
}

// The first script is not valid JSON, the second has no steps to show, and the third names a cell
// off the board. The fourth reads well and fails later, when the name is looked up in the scene.
// The lambda puts the case name into the test name, so names must be unique and use letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialRunnerUnusable,
    ::testing::Values(UnusableCase{"malformed", "{\"steps\":[", "Tutorial/TUTORIAL/0"},
                      UnusableCase{"no_steps", R"({"steps":[]})", "no steps"},
                      UnusableCase{"off_board",
                                   R"({"steps":[{"completionCondition":{"busyPoint":{"x":40}}}]})",
                                   "step 0"},
                      UnusableCase{"missing_object", Script({Step("Obj_LINE4_%LO", 1, "")}),
                                   "step 0: no active object named Obj_LINE4_"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialRunner, OnlyTutorialLevelsLookForAScript) {
    UseScripts({{0, Script({Step("", 1, "")})}});
    // A level of the other package with the same number 0, so a lookup that ignored the package
    // would find the tutorial script.
    WriteLevel("SIMPLE/0", kLevel);
    controller().StartGame(LevelPath(0, LevelPackage::SIMPLE));
    Frames(1);
    EXPECT_EQ(runner(), nullptr);
    EXPECT_FALSE(engine::Log::Contains("Tutorial/SIMPLE/0"));
    Start(0);
    // Starting the tutorial level does log its address, which gives meaning to the missing SIMPLE
    // address above.
    EXPECT_TRUE(engine::Log::Contains("Tutorial/TUTORIAL/0"));
    EXPECT_NE(runner(), nullptr);
}

}  // namespace
