/*
 * Drives the level editor through a headless scene, with a scripted pointer that presses, drags
 * and clicks at board coordinates. Tests choose the settings and write any level files first, then
 * build the scene, start a level and act on it. They then compare two records of the same board:
 * the objects held by the managers and the weights in the map, which must agree after an edit.
 * Other tests cover the palette, the developer panel's buttons, saving to files and the scrollbar
 * steppers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/core/errors.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/text.hpp"
#include "flow_fixture.hpp"
#include "game/editor/debug_game_button_panel_controller.hpp"
#include "game/editor/debug_move_controller.hpp"
#include "game/editor/editor_board.hpp"
#include "game/editor/other_item_controller.hpp"
#include "game/editor/scrollbar_incrementer.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/level/level_document.hpp"
#include "game/level/level_manager.hpp"
#include "game/map/game_map_service.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/river/river_manager.hpp"
#include "game/rules/obstacle_kinds.hpp"
#include "game/rules/piece_kinds.hpp"
#include "game/stone/stone_manager.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"

namespace {

using flow_test::GameSceneTest;
using game::LevelPackage;
using game::LevelPath;
using game::MapBusyWeight;

// Stations, a river tile, two obstacles, two portals and three pieces of the level.
const char* kEditorLevel =
    R"({"inventory":[{"position":{"x":3,"y":5},"tubeType":3,"rotate":0,"projection":0},)"
    R"({"position":{"x":0,"y":10},"tubeType":2,"rotate":0,"projection":1},)"
    R"({"position":{"x":8,"y":10},"tubeType":5,"rotate":0,"projection":3}],)"
    R"("stations":[{"position":{"x":1,"y":2},"rotate":0,"stationType":0},)"
    R"({"position":{"x":6,"y":2},"rotate":0,"stationType":0}],)"
    R"("stones":[{"position":{"x":4,"y":8},"stoneType":1},{"position":{"x":7,"y":7},"stoneType":0}],)"
    R"("trains":[],"portals":[{"position":{"x":2,"y":9},"rotate":0},)"
    R"({"position":{"x":6,"y":9},"rotate":1}],)"
    R"("rivers":[{"position":{"x":5,"y":9},"riverType":0,"rotate":0}]})";

// Reads the whole file as text. One that cannot be opened gives an empty string and no error, so a
// comparison of two reads says nothing unless the file is known to exist.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fixture with developer mode on. A test that wants other settings changes them before Build, and
// one that edits its own level also turns loadLevelFromResources off. The pointer helpers need the
// main camera, so they work only after Build.
class Editor : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        setting_.isDebug = true;
        setting_.loadLevelFromResources = true;  // the shipped levels, unless a test writes its own
    }

    // Frames that take the scripted pointer of the headless platform.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The order matters: the runtime opens a new snapshot, the platform fills it with the
            // scripted pointer, and only then does Tick act on it.
            engine::InputSnapshot input = runtime_->input().NextFrame();
            platform_->PollInput(input, 0.0);
            runtime_->Tick(input, 1.0f / 60.0f);
        }
    }

    void StartEditing(const LevelPath& level) {
        controller().StartGame(level);
        // Thirty frames of 1/60 s make half a second of game time; pointer positions are worked
        // out only after that.
        Frames(30);  // the play screen has slid in
    }

    // Takes board units, where whole numbers are cell centres, and turns them into the screen
    // point the platform expects. Tests can therefore name cells whatever the window size.
    engine::Vec2 Screen(float x, float y) {
        return runtime_->mainCamera()->WorldToScreenPoint({x, y, 0.0f});
    }
    // Runs one frame so that the press is seen on its own, before a later move or release changes
    // the pointer.
    void Press(float x, float y) {
        platform_->PressAt(Screen(x, y));
        Frames(1);
    }
    void Move(float x, float y) {
        platform_->MoveTo(Screen(x, y));
        Frames(1);
    }
    // The first frame takes the release; the second gives anything it leaves for the next frame a
    // chance to run before the test looks.
    void Release() {
        platform_->Release();
        Frames(2);
    }
    // The pointer jumps straight to the target in a single frame, with no positions in between. A
    // full drag takes 1 + 1 + 2 = 4 frames.
    void Drag(float fromX, float fromY, float toX, float toY) {
        Press(fromX, fromY);
        Move(toX, toY);
        Release();
    }
    void SecondaryClick(float x, float y) {
        platform_->SecondaryClickAt(Screen(x, y));
        Frames(2);
    }

    // Usable only in developer mode with a level started, because the panel is found by name in
    // the live scene.
    game::DebugGameButtonPanelController& panel() {
        auto* panel = scene().Find("DebugPanel");
        EXPECT_NE(panel, nullptr);
        return *panel->GetComponent<game::DebugGameButtonPanelController>();
    }
    // The tests read an empty string as agreement between map and objects; any other text
    // describes the mismatch and shows up in the failure message.
    std::string MapFault() { return game::EditorBoard::MapFault(scene_->container()); }
    game::GameMapService& map() { return Get<game::GameMapService>(); }
};

TEST_F(Editor, FreeMovementJumpsWholeCellsCutTowardZero) {
    WriteLevel("SIMPLE/0", kEditorLevel);
    setting_.loadLevelFromResources = false;
    Build();
    StartEditing(LevelPath(0, LevelPackage::SIMPLE));
    game::StoneController& stone = *Get<game::StoneManager>().Objects()[0];  // at (4, 8)

    Press(4.0f, 8.0f);
    Move(4.9f, 8.0f);  // 0.9 of a cell: stays
    // Rounding to the nearest cell would already have moved the stone to column 5 here; cutting
    // 0.9 to 0 keeps it in column 4.
    EXPECT_EQ(stone.GetVector(), (game::Vector3Int{4, 8, 0}));
    Move(5.2f, 8.0f);  // 1.2 cells: the next cell
    EXPECT_EQ(stone.GetVector(), (game::Vector3Int{5, 8, 0}));
    Release();
    // After the release the map must have followed the stone: the cell it left is free again and
    // the one it reached is taken.
    EXPECT_EQ(map().GetWeight(4, 8), MapBusyWeight::FREE);
    EXPECT_EQ(map().GetWeight(5, 8), MapBusyWeight::BUSY);

    // From column 1, 1.5 cells to the left aims at -0.5, which cuts to column 0.
    Drag(5.0f, 8.0f, 1.0f, 8.0f);
    // Rounding down would turn -0.5 into column -1, off the board, so this drag tells cutting
    // toward zero apart from flooring.
    Drag(1.0f, 8.0f, -0.5f, 8.0f);
    EXPECT_EQ(stone.GetVector(), (game::Vector3Int{0, 8, 0}));
    EXPECT_EQ(MapFault(), "");
}

TEST_F(Editor, ARiverTileMarksRiverAndEverythingElseBusy) {
    WriteLevel("SIMPLE/0", kEditorLevel);
    setting_.loadLevelFromResources = false;
    Build();
    StartEditing(LevelPath(0, LevelPackage::SIMPLE));
    Drag(5.0f, 9.0f, 5.0f, 11.0f);  // river tile
    Drag(2.0f, 9.0f, 0.0f, 11.0f);  // portal
    EXPECT_EQ(map().GetWeight(5, 11), MapBusyWeight::RIVER);
    EXPECT_EQ(map().GetWeight(0, 11), MapBusyWeight::BUSY);
    // Both starting cells must be freed too, the river's as well as the portal's, although they
    // carried different weights.
    EXPECT_EQ(map().GetWeight(5, 9), MapBusyWeight::FREE);
    EXPECT_EQ(map().GetWeight(2, 9), MapBusyWeight::FREE);
    // A release that moved the portal is no tap: it keeps its turn; a tap turns it.
    game::PortalController& portal = *Get<game::PortalManager>().Objects()[0];
    EXPECT_EQ(portal.Rotate(), 0);
    Press(0.0f, 11.0f);
    // With no move between press and release this counts as a tap, which adds one to the turn.
    Release();
    EXPECT_EQ(portal.Rotate(), 1);
    EXPECT_EQ(MapFault(), "");
}

TEST_F(Editor, RemovalFreesTheCellsAndTakesEveryKindOff) {
    WriteLevel("SIMPLE/0", kEditorLevel);
    setting_.loadLevelFromResources = false;
    Build();
    StartEditing(LevelPath(0, LevelPackage::SIMPLE));
    enum class Kind { Stone, River, Portal, Station, Piece };
    struct Case {
        float x, y;
        Kind kind;
        std::vector<game::Vector3Int> cells;
    };
    // Asks the managers afresh on every call, so the same lambda serves for the count before a
    // removal and after it.
    const auto count = [this](Kind kind) -> std::size_t {
        switch (kind) {
            case Kind::Stone:
                return Get<game::StoneManager>().Objects().size();
            case Kind::River:
                return Get<game::RiverManager>().Objects().size();
            case Kind::Portal:
                return Get<game::PortalManager>().Objects().size();
            case Kind::Station:
                return Get<game::StationManager>().Objects().size();
            case Kind::Piece:
                return Get<game::TubeManager>().Objects().size();
        }
        // Reached by none of the listed kinds; it gives the function a value on every path.
        return 0;
    };
    // Each case names the cell to click and every cell the object covers. A station at (1, 2) also
    // holds (2, 2), and the piece at (3, 5) spans three columns.
    const Case cases[] = {
        {4, 8, Kind::Stone, {{4, 8, 0}}},
        {5, 9, Kind::River, {{5, 9, 0}}},
        {2, 9, Kind::Portal, {{2, 9, 0}}},
        {1, 2, Kind::Station, {{1, 2, 0}, {2, 2, 0}}},
        {3, 5, Kind::Piece, {{3, 5, 0}, {4, 5, 0}, {5, 5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const std::size_t before = count(c.kind);
        SecondaryClick(c.x, c.y);
        EXPECT_EQ(count(c.kind), before - 1);
        for (const auto& cell : c.cells) {
            // Checks the whole footprint, since freeing only the clicked cell would leave the rest
            // of a station or piece blocked.
            EXPECT_EQ(map().GetWeight(cell.x, cell.y), MapBusyWeight::FREE);
        }
        EXPECT_EQ(MapFault(), "");
    }
    // The portal left alone makes no crash when the route is checked.
    panel().Check();
    // The loop took away one of the two stations, so the route cannot be complete and the train
    // must not set off.
    EXPECT_NE(controller().State(), game::GameStates::GoTrain);
}

TEST_F(Editor, RandomEditingKeepsTheMapEqualToTheBoard) {
    WriteLevel("SIMPLE/0", kEditorLevel);
    setting_.loadLevelFromResources = false;
    Build();
    StartEditing(LevelPath(0, LevelPackage::SIMPLE));
    // The fixed seed makes a run repeatable, so a failing step number can be reached again. The
    // generator's output is set by the standard, but the distribution's is not, so another
    // standard library may play a different sequence.
    std::mt19937 random(20261223u);
    const auto pick = [&](int low, int high) {
        // Both bounds are included, so pick(0, 9) has ten outcomes.
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Somewhere on the board or just off it.
    const auto cell = [&] {
        // The board has columns 0 to 8 and rows 0 to 11, so these ranges reach one cell past each
        // edge. Braces evaluate left to right, which fixes the order of the two draws.
        return engine::Vec2{static_cast<float>(pick(-1, 9)), static_cast<float>(pick(-1, 12))};
    };
    const auto objectCell = [&]() -> engine::Vec2 {
        // Gathered anew on each call, because the previous step may have moved, added or removed
        // objects.
        std::vector<engine::Vec2> cells;
        const auto add = [&](const auto& objects) {
            for (const auto* o : objects) {
                const game::Vector3Int c = o->GetVector();
                cells.push_back({static_cast<float>(c.x), static_cast<float>(c.y)});
            }
        };
        add(Get<game::TubeManager>().Objects());
        add(Get<game::StationManager>().Objects());
        add(Get<game::StoneManager>().Objects());
        add(Get<game::RiverManager>().Objects());
        add(Get<game::PortalManager>().Objects());
        // Removals can empty the board. Without this branch the pick below would get the range 0
        // to -1, which the distribution does not allow.
        if (cells.empty()) {
            return cell();
        }
        return cells[static_cast<std::size_t>(pick(0, static_cast<int>(cells.size()) - 1))];
    };
    for (int step = 0; step < 400; ++step) {
        // Out of ten values, five move an object, one taps, one removes and three create. Creating
        // more often than removing helps keep objects on the board to work with.
        const int op = pick(0, 9);
        std::string what;
        if (op <= 4) {
            // Named locals keep the draws in a fixed order; as arguments of one call they could be
            // evaluated in either order and change the sequence.
            const engine::Vec2 from = objectCell();
            const engine::Vec2 to = cell();
            Drag(from.x, from.y, to.x, to.y);
            what = "move";
        } else if (op == 5) {
            const engine::Vec2 at = objectCell();
            Press(at.x, at.y);
            Release();
            what = "tap";
        } else if (op == 6) {
            const engine::Vec2 at = objectCell();
            SecondaryClick(at.x, at.y);
            what = "remove";
        } else {
            // As the palette does: the new object follows the finger still held (pressed on
            // the developer panel, away from the board and the inventory's buttons).
            Press(1.0f, 12.3f);
            const int kind = pick(0, 4);
            if (kind == 0) {
                Get<game::StoneManager>().CreateDebug(static_cast<game::StoneType>(pick(0, 2)));
            } else if (kind == 1) {
                Get<game::RiverManager>().CreateDebug(game::RiverType::ONE);
            } else if (kind == 2) {
                Get<game::PortalManager>().CreateDebug();
            } else if (kind == 3) {
                Get<game::StationManager>().CreateDebug();
            } else {
                Get<game::InventoryManager>().GetOutOfInventory(
                    static_cast<game::TubeType>(pick(1, 5)));
            }
            // Lets the new object live through a frame with the finger still down before the
            // pointer moves off.
            Frames(1);
            const engine::Vec2 to = cell();
            Move(to.x, to.y);
            Release();
            what = "create";
        }
        // Checked after every step and fatal, so the message names the first edit that broke the
        // match and later steps do not bury it.
        ASSERT_EQ(MapFault(), "") << "after step " << step << " (" << what << ")";
    }
}

TEST_F(Editor, EachLoadShowsExactlyOnePalette) {
    Build();
    StartEditing(LevelPath(0, LevelPackage::SIMPLE));
    // The level is loaded three times in all: started, restarted, then replaced by another. A load
    // that kept the earlier palette would make the counts below too high.
    controller().RestartGame();
    Frames(2);
    controller().StartGame(LevelPath(1, LevelPackage::SIMPLE));
    Frames(2);
    // One palette button per obstacle and river tile kind, a portal and a station; one
    // inventory button per piece kind.
    const std::size_t palette =
        game::rules::kObstacleKinds.size() + game::rules::kRiverKinds.size() + 2;
    EXPECT_EQ(Get<game::InventoryManager>().PaletteObjects().size(), palette);
    std::size_t shown = 0;
    // Counts the live scene objects as well as the manager's list, so buttons left behind in the
    // scene but dropped from the list would still be noticed.
    scene().ForEachActive([&](engine::GameObject& object) {
        shown += object.GetComponent<game::OtherItemController>() != nullptr ? 1 : 0;
    });
    EXPECT_EQ(shown, palette);
    EXPECT_EQ(Get<game::InventoryManager>().UiObjects().size(), game::rules::kPieceKinds.size());
}

TEST_F(Editor, ThePanelIsHiddenOutsideDeveloperMode) {
    // Overrides the fixture's setting, and must come before Build.
    setting_.isDebug = false;
    Build();
    StartEditing(LevelPath(0, LevelPackage::SIMPLE));
    EXPECT_EQ(scene().Find("DebugPanel"), nullptr);
    EXPECT_EQ(scene().Find("checkBtn"), nullptr);
}

TEST_F(Editor, TheUpdateButtonFollowsTheLevelBeingEdited) {
    Build();
    StartEditing(LevelPath(LevelPath::kNewLevelNumber, LevelPackage::STATIC));
    // A new level has no file yet to write over, so only saving is offered.
    EXPECT_EQ(scene().Find("updateBtn"), nullptr);
    EXPECT_NE(scene().Find("saveBtn"), nullptr);
    // The same play screen, now on an existing level.
    controller().StartGame(LevelPath(2, LevelPackage::STATIC));
    Frames(2);
    EXPECT_NE(scene().Find("updateBtn"), nullptr);
    // The panel also takes its chosen package from the level being edited.
    EXPECT_EQ(panel().ChosenPackage(), LevelPackage::STATIC);
}

TEST_F(Editor, ANewLevelTakesTheFirstNumberWithoutAFile) {
    setting_.loadLevelFromResources = false;
    // Leaves a gap at 2 between existing files, which separates the first unused number from both
    // the file count and the highest number plus one.
    for (const int n : {0, 1, 3}) {
        WriteLevel("STATIC/" + std::to_string(n), flow_test::kTwoStations);
    }
    Build();
    StartEditing(LevelPath(3, LevelPackage::STATIC));
    // Kept from before the save to prove afterwards that the level being edited was not
    // overwritten.
    const std::string third = ReadFile(data_ / "STATIC" / "3.txt");
    // Three files: a count of 3 would land on 3.txt, another level's file.
    const LevelPath saved = Get<game::LevelManager>().SaveLevel(LevelPackage::STATIC);
    EXPECT_EQ(saved.GetPath(), "STATIC/2");
    EXPECT_TRUE(std::filesystem::exists(data_ / "STATIC" / "2.txt"));
    EXPECT_EQ(ReadFile(data_ / "STATIC" / "3.txt"), third);
    // The first save filled the gap, so 0 to 3 are now all taken and the next free number is 4.
    EXPECT_EQ(Get<game::LevelManager>().SaveLevel(LevelPackage::STATIC).GetPath(), "STATIC/4");
}

TEST_F(Editor, AFailedWriteIsShownAndLeavesTheOldFileWhole) {
    Build();
    StartEditing(LevelPath(0, LevelPackage::SIMPLE));
    // Something in the way of the level's file: the final rename fails.
    std::filesystem::create_directories(data_ / "SIMPLE" / "0.txt");
    // The file inside makes the folder non-empty, so a rename cannot replace it, and gives the
    // test some old content to find again.
    std::ofstream(data_ / "SIMPLE" / "0.txt" / "keep") << "old";
    panel().UpdateLevel();
    auto* status = scene().Find("Status")->GetComponent<engine::Text>();
    EXPECT_EQ(status->text.rfind("Not saved: ", 0), 0u) << status->text;
    EXPECT_EQ(ReadFile(data_ / "SIMPLE" / "0.txt" / "keep"), "old");
    std::size_t entries = 0;
    // The iterator does not descend into folders, so 0.txt counts as one entry and the file inside
    // it is not counted.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(data_ / "SIMPLE")) {
        ++entries;
    }
    EXPECT_EQ(entries, 1u);  // no temporary file left behind
}

TEST_F(Editor, ScrollbarStepsClampAndSwitchTheButtons) {
    Build();
    engine::GameObject& barObject = scene().CreateObject("Bar");
    auto& bar = barObject.AddComponent<engine::Scrollbar>();
    engine::GameObject& up = scene().CreateObject("Up");
    auto& upButton = up.AddComponent<engine::Button>();
    auto& increment = up.AddComponent<game::ScrollbarIncrementer>();
    engine::GameObject& down = scene().CreateObject("Down");
    auto& downButton = down.AddComponent<engine::Button>();
    auto& decrement = down.AddComponent<game::ScrollbarIncrementer>();
    // The two steppers share one bar and each points at the other's button, because a step away
    // from one end must switch the opposite button back on.
    increment.Target = &bar;
    increment.TheOtherButton = &downButton;
    increment.Step = 0.25f;
    decrement.Target = &bar;
    decrement.TheOtherButton = &upButton;
    decrement.Step = 0.25f;

    bar.SetValue(0.9f);
    // Switched off by hand to show that stepping up turns it on again.
    downButton.interactable = false;
    increment.Increment();
    // 0.9 + 0.25 would be 1.15, which is held at 1; at that end the up button goes off.
    EXPECT_FLOAT_EQ(bar.value(), 1.0f);
    EXPECT_FALSE(upButton.interactable);
    EXPECT_TRUE(downButton.interactable);
    decrement.Decrement();
    EXPECT_FLOAT_EQ(bar.value(), 0.75f);
    EXPECT_TRUE(upButton.interactable);
    EXPECT_TRUE(downButton.interactable);
    // From 0.75, three steps of 0.25 reach 0 and the fourth would go to -0.25, so this also tests
    // the lower limit.
    for (int i = 0; i < 4; ++i) {
        decrement.Decrement();
    }
    EXPECT_FLOAT_EQ(bar.value(), 0.0f);
    EXPECT_FALSE(downButton.interactable);

    game::ScrollbarIncrementer& lonely =
        scene().CreateObject("Lonely").AddComponent<game::ScrollbarIncrementer>();
    try {
        // Neither a target nor a partner button was set, so the step must throw rather than do
        // nothing.
        lonely.Increment();
        FAIL() << "an unset incrementer stepped";
    } catch (const engine::InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Setup ScrollbarIncrementer first!");
    }
}

}  // namespace

// Where the inventory and the developer palette make what they give: the creation cell, (5, 0)
// on the bottom row, before the finger takes it (a palette object made without a finger held
// stays there).
using BoardConstants = Editor;

TEST_F(BoardConstants, CreatePositionIsBottomRowColumnFive) {
    Build();
    StartEditing(LevelPath(0, LevelPackage::SIMPLE));
    // A shipped level may bring pieces of its own, so the test counts them first and expects
    // exactly one more.
    const std::size_t pieces = Get<game::TubeManager>().Objects().size();
    Get<game::InventoryManager>().GetOutOfInventory(game::TubeType::LINE2);
    ASSERT_EQ(Get<game::TubeManager>().Objects().size(), pieces + 1);
    // The new piece is taken from the end of the list, where the manager adds it.
    const game::TubeController& piece = *Get<game::TubeManager>().Objects().back();
    EXPECT_EQ(piece.GetVector().xy(), (game::Vector2Int{5, 0}));
    // The cell is held both by the piece's controller and by the play model, looked up through
    // PlayId; the two must name the same cell.
    EXPECT_EQ(map().Play().Piece(piece.PlayId())->cell, (game::Vector2Int{5, 0}));

    const game::StoneController& rock =
        Get<game::StoneManager>().CreateDebug(game::StoneType::ROCK);
    // No finger is down during these frames, so nothing carries the rock away from where it was
    // made.
    Frames(2);
    EXPECT_EQ(rock.GetVector().xy(), (game::Vector2Int{5, 0}));
    EXPECT_EQ(map().GetWeight(5, 0), game::MapBusyWeight::BUSY);
}
