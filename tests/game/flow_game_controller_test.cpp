/*
 * Follows the game controller through the life of a level: start, completion, restart, next level
 * and return to the menu. Each test writes level files, builds the scene, calls the controller and
 * then reads the result from several sides: its state, the object managers, the preferences, the
 * analytics file, the log and the dialogs on screen. The later tests feed it broken, missing or
 * special files, where a start must be refused without an exception and without leaving parts of a
 * level behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "flow_fixture.hpp"
#include "game/level/level_load_manager.hpp"
#include "game/level/signal/level_complete_signal.hpp"
#include "game/localization/text_localized.hpp"
#include "game/map/game_map_service.hpp"
#include "game/menu/dialog/confirm_dialog_controller.hpp"
#include "game/menu/menus/game_menu.hpp"
#include "game/money/money_service.hpp"
#include "game/stone/stone_manager.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_manager.hpp"

namespace {

using flow_test::GameSceneTest;
using game::GameStates;
using game::LevelPackage;
using game::LevelPath;

// Stations on row 5 and a fixed LINE4 at the top: the player's own pieces are laid by the
// test through the piece manager, as the inventory would.
const char* kLevel =
    R"({"inventory":[{"position":{"x":0,"y":11},"tubeType":4,"rotate":0,"projection":1},)"
    R"({"position":{"x":3,"y":5},"tubeType":3,"rotate":0,"projection":0}],)"
    R"("stations":[{"position":{"x":1,"y":5},"rotate":0,"stationType":0},)"
    R"({"position":{"x":7,"y":5},"rotate":0,"stationType":0}],)"
    R"("stones":[{"position":{"x":4,"y":8},"stoneType":0}],"trains":[],"portals":[],"rivers":[]})";

// Gives every test two sound levels, SIMPLE/0 with a fixed piece and SIMPLE/1 with bare stations,
// so "next level" has somewhere to go.
class FlowGameController : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        WriteLevel("SIMPLE/0", kLevel);
        WriteLevel("SIMPLE/1", flow_test::kTwoStations);
    }

    // The SIMPLE projection marks the piece as the player's own, in contrast to the STATIC pieces
    // that come with the level; the payout depends on this difference.
    void LayPlayerPiece(game::TubeType type, game::Vector2Int cell) {
        Get<game::TubeManager>().Create(
            game::InventoryDto(type, cell, 0, game::TubeProjectionType::SIMPLE));
    }

    // Reads the file afresh on each call, so a test can compare moments. Before the first event is
    // written it gives an empty string.
    std::string Analytics() const {
        std::ifstream in(data_ / "analytics.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(FlowGameController, StartGameLoadsTheLevelAndReportsTheStart) {
    Build();
    EXPECT_EQ(controller().State(), GameStates::WaitingToStart);
    EXPECT_FALSE(controller().CurrentLevel().has_value());

    controller().StartGame(LevelPath(0, LevelPackage::SIMPLE));
    Frames(2);

    EXPECT_EQ(controller().State(), GameStates::LevelStart);
    EXPECT_EQ(controller().CurrentLevel(), LevelPath(0, LevelPackage::SIMPLE));
    EXPECT_EQ(Get<game::StationManager>().Objects().size(), 2u);
    // Only the fixed piece is on the board; the player's LINE3 waits in the inventory.
    ASSERT_EQ(Get<game::TubeManager>().Objects().size(), 1u);
    EXPECT_EQ(Get<game::TubeManager>().Objects()[0]->GetTubeType(), game::TubeType::LINE4);
    EXPECT_EQ(Get<game::GameMapService>().GetWeight(4, 8), game::MapBusyWeight::BUSY);
    ASSERT_NE(controller().GetGameMenu(), nullptr);
    EXPECT_TRUE(controller().GetGameMenu()->gameObject().activeSelf());
    EXPECT_NE(Analytics().find(R"({"event":"level_start","level":1000})"), std::string::npos);
}

TEST_F(FlowGameController, CompletionPaysTrainSizeTimesThePlayersRailway) {
    // Two wagons make the train size 3 in the sum checked below.
    prefs_->SetInt("wagon_count", 2);
    Build();
    controller().StartGame(LevelPath(0, LevelPackage::SIMPLE));
    Frames(1);
    // These pieces count 3, 1 and 1 cells towards the reward.
    LayPlayerPiece(game::TubeType::LINE3, {2, 1});
    LayPlayerPiece(game::TubeType::ANGEL, {6, 1});
    LayPlayerPiece(game::TubeType::BRIDGE, {7, 1});
    int signals = 0;
    // The handle is kept in a local variable so that listening lasts beyond SetState below.
    engine::Subscription listening = Get<engine::SignalBus>().Listen<game::LevelCompleteSignal>(
        [&](const game::LevelCompleteSignal& s) {
            // The checks sit inside the handler because they are about order: when the signal
            // arrives, progress is already stored but the analytics line is not yet written. After
            // SetState returns, both must be there.
            ++signals;
            EXPECT_EQ(s.Level(), LevelPath(0, LevelPackage::SIMPLE));
            // The reward and progress are in place before the others hear of it.
            EXPECT_EQ(prefs_->GetInt("SIMPLE_0", -1), 1);
            EXPECT_EQ(Analytics().find("level_complete"), std::string::npos);
        });

    controller().SetState(GameStates::LevelComplete);

    // The fixed LINE4 does not count: 3 x (3 + 1 + 1).
    EXPECT_EQ(Get<game::MoneyService>().Balance(), 15);
    // The balance is also stored, not just held by the service.
    EXPECT_EQ(prefs_->GetInt("balance"), 15);
    EXPECT_EQ(signals, 1);
    EXPECT_TRUE(engine::Log::Contains("LevelComplete SIMPLE 0"));
    const std::string reports = Analytics();
    EXPECT_NE(reports.find(R"({"event":"level_complete","level":1000})"), std::string::npos);
    EXPECT_NE(reports.find(R"({"event":"custom","name":"SIMPLE","params":{"level_index":0}})"),
              std::string::npos);
}

// No piece is laid by the player here, so the railway that counts has length 0 and so does the
// reward. Progress and the signal must not depend on money being earned.
TEST_F(FlowGameController, CompletionWithOnlyFixedPiecesPaysNothingButStillRecords) {
    Build();
    controller().StartGame(LevelPath(0, LevelPackage::SIMPLE));
    int signals = 0;
    engine::Subscription listening = Get<engine::SignalBus>().Listen<game::LevelCompleteSignal>(
        [&](const game::LevelCompleteSignal&) { ++signals; });

    controller().SetState(GameStates::LevelComplete);

    EXPECT_EQ(Get<game::MoneyService>().Balance(), 0);
    EXPECT_EQ(prefs_->GetInt("SIMPLE_0", -1), 1);
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(controller().State(), GameStates::LevelComplete);
}

TEST_F(FlowGameController, OtherStatesOnlyStore) {
    Build();
    controller().StartGame(LevelPath(0, LevelPackage::SIMPLE));
    // Neither of these two states may pay or record progress, even with a level on the board.
    controller().SetState(GameStates::WaitingToStart);
    controller().SetState(GameStates::LevelStart);
    EXPECT_EQ(controller().State(), GameStates::LevelStart);
    EXPECT_EQ(Get<game::MoneyService>().Balance(), 0);
    EXPECT_FALSE(prefs_->HasKey("SIMPLE_0"));
}

TEST_F(FlowGameController, GoToMenuClearsTheBoardAndKeepsTheCurrentLevel) {
    Build();
    // Two starts in a row, so the level remembered after the menu must be the last one started,
    // not the first.
    controller().StartGame(LevelPath(1, LevelPackage::SIMPLE));
    Frames(1);
    controller().StartGame(LevelPath(0, LevelPackage::SIMPLE));
    Frames(1);

    controller().GoToMenu();
    // Sixty frames are one second of game time, enough for the menus to finish sliding.
    Frames(60);

    EXPECT_EQ(controller().State(), GameStates::WaitingToStart);
    EXPECT_EQ(controller().CurrentLevel(), LevelPath(0, LevelPackage::SIMPLE));
    EXPECT_TRUE(Get<game::TubeManager>().Objects().empty());
    EXPECT_TRUE(Get<game::StoneManager>().Objects().empty());
    // The stone of SIMPLE/0 stood here. Its cell has to be freed along with the object, or the
    // next level would find it taken.
    EXPECT_EQ(Get<game::GameMapService>().GetWeight(4, 8), game::MapBusyWeight::FREE);
    ASSERT_NE(controller().GetStartMenu(), nullptr);
    EXPECT_TRUE(controller().GetStartMenu()->gameObject().activeSelf());
}

TEST_F(FlowGameController, RestartDiscardsLaidPiecesAndReloadsTheFile) {
    Build();
    controller().StartGame(LevelPath(0, LevelPackage::SIMPLE));
    Frames(1);
    LayPlayerPiece(game::TubeType::LINE1, {2, 2});
    // One fixed piece and the one just laid.
    ASSERT_EQ(Get<game::TubeManager>().Objects().size(), 2u);

    controller().RestartGame();
    Frames(1);

    ASSERT_EQ(Get<game::TubeManager>().Objects().size(), 1u);
    // The count alone could not tell which piece is left; the projection shows that it is the
    // fixed one from the file.
    EXPECT_EQ(Get<game::TubeManager>().Objects()[0]->Projection(),
              game::TubeProjectionType::STATIC);
    EXPECT_EQ(controller().CurrentLevel(), LevelPath(0, LevelPackage::SIMPLE));
}

TEST_F(FlowGameController, LoadNextPlaysTheFirstLevelNotComplete) {
    Build();
    controller().StartGame(LevelPath(0, LevelPackage::SIMPLE));
    // Completion stores SIMPLE_0, and this makes LoadNext pass over level 0 and choose 1.
    controller().SetState(GameStates::LevelComplete);

    controller().LoadNext();

    EXPECT_EQ(controller().CurrentLevel(), LevelPath(1, LevelPackage::SIMPLE));
    EXPECT_EQ(controller().State(), GameStates::LevelStart);
    EXPECT_TRUE(engine::Log::Contains("Стартуем следующий SIMPLE 1"));
}

TEST_F(FlowGameController, LoadNextWhenAllAreCompletePlaysOneOfThem) {
    // Both levels are marked complete before Build, so none is left to prefer.
    prefs_->SetInt("SIMPLE_0", 1);
    prefs_->SetInt("SIMPLE_1", 1);
    Build();
    controller().StartGame(LevelPath(1, LevelPackage::SIMPLE));

    controller().LoadNext();

    ASSERT_TRUE(controller().CurrentLevel().has_value());
    EXPECT_EQ(controller().CurrentLevel()->Package(), LevelPackage::SIMPLE);
    // Either level may be chosen, so the number is checked as a range and not as one value.
    EXPECT_LE(controller().CurrentLevel()->Number(), 1);
    EXPECT_EQ(controller().State(), GameStates::LevelStart);
}

// The key of the body of every confirmation dialog on screen.
std::vector<std::string> DialogBodies(engine::Scene& scene) {
    std::vector<std::string> keys;
    scene.ForEachActive([&](engine::GameObject& object) {
        if (auto* dialog = object.GetComponent<game::ConfirmDialogController>()) {
            // Both the body and its key may be unset. Such a dialog is left out, so an empty list
            // means no dialog with a keyed text, not strictly no dialog.
            if (dialog->body && dialog->body->Key()) {
                keys.push_back(*dialog->body->Key());
            }
        }
    });
    return keys;
}

// Places stations on x 0, 2, 4 and 6, four to a row, because a station covers two cells: number 5
// stands at (2,1). Up to 48 fit without sharing a cell; number 48 is back at (0,0), which the case
// with 1000 accepts, as its count is already wrong.
std::string Stations(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        list += std::string(i == 0 ? "" : ",") + R"({"position":{"x":)" +
                std::to_string(i % 4 * 2) + R"(,"y":)" + std::to_string(i / 4 % 12) +
                R"(},"rotate":0,"stationType":0})";
    }
    return list;
}

// The rest, if given, has to begin with a comma, as it follows the closed list of stations.
std::string LevelWith(const std::string& stations, const std::string& rest = "") {
    return R"({"inventory":[],"stations":[)" + stations + "]" + rest + "}";
}

// A level that fails the level checks is not started, not even half: the log names the file
// and the fault, the player is told and stays on the menu, nothing of the level is built.
TEST_F(FlowGameController, ABrokenLevelIsNotStartedAndThePlayerIsTold) {
    // These two stations cover cells 0 to 3 of row 0. The stone at (1,0) in a case below therefore
    // meets the second cell of the first station, not its stated position.
    const std::string two = Stations(2);
    // Left open after "rotate" so that a case can add the value and the closing brace. As the
    // third station it has index 2, which the expected message names.
    const std::string station = R"({"position":{"x":4,"y":8},"stationType":0,"rotate":)";
    // Each text is paired with the part of the message it must cause. The value 2147483647 is the
    // largest 32-bit int, so working out a neighbouring cell from it must not overflow. The NUL is
    // added as a single character, since inside a literal it would end the text; 15 characters
    // stand before it, hence offset 15.
    const struct {
        std::string text;
        std::string fault;
    } cases[] = {
        {R"({"inventory":[{"tubeType":)", "does not parse"},
        {LevelWith(""), "0 stations, not exactly two"},
        {LevelWith(Stations(1000)), "1000 stations, not exactly two"},
        {LevelWith(two + "," + station + "-5}"), "stations[2]: invalid rotate -5 (0 to 3)"},
        {LevelWith(two + "," + station + "7}"), "stations[2]: invalid rotate 7 (0 to 3)"},
        {LevelWith(two, R"(,"stones":[{"position":{"x":9,"y":3}}])"),
         "stones[0] has cell (9,3) off the board"},
        {LevelWith(two, R"(,"stones":[{"position":{"x":2147483647,"y":0}}])"),
         "stones[0] has cell (2147483647,0) off the board"},
        {LevelWith(std::string(R"({"position":{"x":2147483647,"y":2147483647},"rotate":1})") + "," +
                   Stations(1)),
         "stations[0] has cell (2147483647,2147483647) off the board"},
        {LevelWith(two, R"(,"stones":[{"position":{"x":1,"y":0}}])"),
         "stones[0] and stations[0] share cell (1,0)"},
        {LevelWith(two, R"(,"portals":[{"position":{"x":5,"y":5},"rotate":0}])"),
         "1 portals, not in pairs"},
        {R"({"stations":[]}  {})", "does not parse"},
        {std::string(R"({"stations":[]})") + '\0' + "garbage", "a NUL byte at offset 15"},
    };
    // Numbers start at 10 to stay clear of the sound levels 0 and 1.
    int n = 0;
    for (const auto& c : cases) {
        WriteLevel("SIMPLE/" + std::to_string(10 + n++), c.text);
    }
    Build();
    // Back to the start, so that each case meets the file written from it above.
    n = 0;
    for (const auto& c : cases) {
        const LevelPath path(10 + n++, LevelPackage::SIMPLE);
        // Without this, a message from an earlier case could satisfy the checks of this one.
        engine::Log::ClearHistory();
        EXPECT_NO_THROW(controller().StartGame(path));
        Frames(1);
        const std::string file = (data_ / (path.GetPath() + ".txt")).string();
        EXPECT_TRUE(engine::Log::Contains("Level " + path.GetPath() +
                                          " is not started: level file " + file + ": "))
            << c.fault;
        EXPECT_TRUE(engine::Log::Contains(c.fault)) << c.fault;
        EXPECT_EQ(controller().State(), GameStates::WaitingToStart) << c.fault;
        EXPECT_FALSE(controller().CurrentLevel().has_value()) << c.fault;
        EXPECT_TRUE(Get<game::StationManager>().Objects().empty()) << c.fault;
        // Comparing the whole list demands exactly one dialog, not just that one is present.
        EXPECT_EQ(DialogBodies(scene()),
                  std::vector<std::string>{std::string(game::GameController::kLevelBrokenBody)})
            << c.fault;
        EXPECT_EQ(scene().Find("GameMenu(Clone)"), nullptr) << c.fault;
        // The dialog is removed before the next case, which would otherwise count two.
        scene().ForEachActive([&](engine::GameObject& object) {
            if (object.GetComponent<game::ConfirmDialogController>() != nullptr) {
                scene().Destroy(object);
            }
        });
        Frames(1);
    }
}

// From a level on the board ("next" after a win) a broken level leads back to the menu.
TEST_F(FlowGameController, ABrokenNextLevelLeadsBackToTheMenu) {
    // A level without stations: it parses, but fails the check for exactly two.
    WriteLevel("SIMPLE/2", LevelWith(""));
    Build();
    controller().StartGame(LevelPath(1, LevelPackage::SIMPLE));
    Frames(1);
    ASSERT_EQ(controller().State(), GameStates::LevelStart);
    controller().StartGame(LevelPath(2, LevelPackage::SIMPLE));
    Frames(1);
    EXPECT_TRUE(engine::Log::Contains("Level SIMPLE/2 is not started: level file "));
    // The refused level does not become the current one; the level played before it stays until
    // the player answers the dialog.
    EXPECT_EQ(controller().CurrentLevel(), LevelPath(1, LevelPackage::SIMPLE));
    game::ConfirmDialogController* dialog = nullptr;
    scene().ForEachActive([&](engine::GameObject& object) {
        if (auto* d = object.GetComponent<game::ConfirmDialogController>()) {
            dialog = d;
        }
    });
    ASSERT_NE(dialog, nullptr);
    // The way back to the menu starts from the player's answer, not from the failed start itself.
    dialog->Yes->Click();
    Frames(60);  // the menus slide
    EXPECT_EQ(controller().State(), GameStates::WaitingToStart);
    EXPECT_TRUE(Get<game::TubeManager>().Objects().empty());
    EXPECT_EQ(scene().Find("GameMenu(Clone)"), nullptr);
    EXPECT_NE(scene().Find("StartMenu(Clone)"), nullptr);
    EXPECT_TRUE(DialogBodies(scene()).empty());
}

// Special files where a level would be: none blocks the game or is read without end; the
// catalogue skips them and a start is refused, each with an error naming the file.
TEST_F(FlowGameController, SpecialFilesNamedLikeLevelsAreSkippedWithAnError) {
    const std::filesystem::path folder = data_ / "SIMPLE";
    // Opening a FIFO to read waits for a writer, and none ever comes here, so a plain open would
    // hang the test.
    ASSERT_EQ(::mkfifo((folder / "2.txt").c_str(), 0600), 0);
    // This device never reaches an end, so reading it whole would not stop. The link also shows
    // that the target is what gets judged.
    std::filesystem::create_symlink("/dev/zero", folder / "3.txt");
    std::filesystem::create_directory(folder / "4.txt");
    Build();
    const auto& listed = Get<game::LevelLoadManager>().Levels().at(LevelPackage::SIMPLE);
    // The two sound levels from SetUp; the three special entries are not listed.
    EXPECT_EQ(listed.size(), 2u);
    for (const char* name : {"2.txt", "3.txt", "4.txt"}) {
        // The quote after the name belongs to the message, which prints the path in quotes.
        EXPECT_TRUE(engine::Log::Contains((folder / name).string() + "\": not a regular file"))
            << name;
    }
    // A start names the kind of file it met, while the catalogue above gives the same words for
    // all three.
    const struct {
        int number;
        const char* says;
    } cases[] = {{2, "is a FIFO, not a file"},
                 {3, "is a device, not a file"},
                 {4, "is a folder, not a file"}};
    for (const auto& c : cases) {
        // The log is not cleared between cases; the level number in each message keeps them apart.
        controller().StartGame(LevelPath(c.number, LevelPackage::SIMPLE));
        EXPECT_TRUE(engine::Log::Contains(
            "Level SIMPLE/" + std::to_string(c.number) + " is not started: Level cannot be read: " +
            (folder / (std::to_string(c.number) + ".txt")).string() + ": " + c.says))
            << c.says;
        EXPECT_EQ(controller().State(), GameStates::WaitingToStart);
    }
}

TEST_F(FlowGameController, AMissingLevelIsNotStarted) {
    Build();
    // No file with this number was written, so the refusal comes from the search for it, not from
    // the level checks.
    controller().StartGame(LevelPath(9, LevelPackage::SIMPLE));
    Frames(1);
    EXPECT_TRUE(engine::Log::Contains("Level SIMPLE/9 is not started: Level not found: "));
    EXPECT_EQ(controller().State(), GameStates::WaitingToStart);
}

// Both calls work from the current level, and after Build alone there is none. This is misuse by
// the calling code and so it throws, unlike a bad level file, which is told to the player.
TEST_F(FlowGameController, RestartAndLoadNextNeedALevel) {
    Build();
    EXPECT_THROW(controller().RestartGame(), engine::InvalidOperation);
    EXPECT_THROW(controller().LoadNext(), engine::InvalidOperation);
}

}  // namespace
