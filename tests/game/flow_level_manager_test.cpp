/*
 * Loads, clears, saves and updates levels through the level manager in a built scene, then reads
 * the result back from the per-kind object managers, the map weights and the inventory. A typical
 * test writes JSON level files and changes settings first, calls Build, loads a level and runs a
 * frame before it looks at the board. The save tests go the other way: they take the board as it
 * stands and parse the file that was written. The test of leftover temporary files works on the
 * disk alone and builds no scene.
 */
#include <gtest/gtest.h>
#include <cmath>

#include <chrono>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/errors.hpp"
#include "engine/log/log.hpp"
#include "flow_fixture.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/level/level_document.hpp"
#include "game/level/level_manager.hpp"
#include "game/map/game_map_service.hpp"
#include "game/menu/menus/game_menu.hpp"
#include "game/plane/plane_manager.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/river/river_manager.hpp"
#include "game/stone/stone_manager.hpp"
#include "game/train/train_manager.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_manager.hpp"

namespace {

using flow_test::GameSceneTest;
using game::LevelPackage;
using game::LevelPath;
using game::MapBusyWeight;

// Every kind of object once; the player's LINE3 and a hint piece go to the inventory.
const char* kFullLevel =
    R"({"inventory":[{"position":{"x":3,"y":5},"tubeType":3,"rotate":0,"projection":0},)"
    R"({"position":{"x":0,"y":10},"tubeType":2,"rotate":0,"projection":1},)"
    R"({"position":{"x":4,"y":2},"tubeType":5,"rotate":1,"projection":2},)"
    R"({"position":{"x":8,"y":10},"tubeType":1,"rotate":0,"projection":3}],)"
    R"("stations":[{"position":{"x":1,"y":5},"rotate":0,"stationType":0},)"
    R"({"position":{"x":6,"y":5},"rotate":0,"stationType":0}],)"
    R"("stones":[{"position":{"x":4,"y":8},"stoneType":1}],"trains":[],)"
    R"("portals":[{"position":{"x":2,"y":9},"rotate":0},{"position":{"x":7,"y":1},"rotate":0}],)"
    R"("rivers":[{"position":{"x":5,"y":9},"riverType":0,"rotate":0}]})";

// Reads the whole file as it stands. A file that cannot be opened gives an empty string rather
// than an error, so callers must check what they parse from it.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FlowLevelManager : public GameSceneTest {
  protected:
    // The inventory's buttons live in the game menu, which the game controller opens first.
    game::LevelManager& levels() {
        // The menu is made just when no object of that name is found, so a test that calls
        // levels() several times in one scene keeps using the same menu.
        if (scene().Find("GameMenu(Clone)") == nullptr) {
            Get<game::Menu<game::GameMenu>::Factory>().Create().Open();
        }
        return Get<game::LevelManager>();
    }
    game::GameMapService& map() { return Get<game::GameMapService>(); }
};

// The stone at (4, 8) and the portal at (2, 9) must block their cells, while the river at (5, 9)
// has a weight of its own.
TEST_F(FlowLevelManager, LoadBuildsEveryKindAndHandsThePlayersPiecesOn) {
    WriteLevel("PORTAL/0", kFullLevel);
    Build();
    levels().LoadLevel(LevelPath(0, LevelPackage::PORTAL));
    Frames(1);

    EXPECT_EQ(map().GetWeight(4, 8), MapBusyWeight::BUSY);
    EXPECT_EQ(map().GetWeight(5, 9), MapBusyWeight::RIVER);
    EXPECT_EQ(map().GetWeight(2, 9), MapBusyWeight::BUSY);
    EXPECT_EQ(Get<game::StationManager>().Objects().size(), 2u);
    // The level's own "trains" list is empty, so this train comes from loading the level and not
    // from a record in it.
    EXPECT_FALSE(Get<game::TrainManager>().Objects().empty());
    // Fixed and decorative pieces lie on the board; the rest wait in the inventory.
    EXPECT_EQ(Get<game::TubeManager>().Objects().size(), 2u);
    auto& inventory = Get<game::InventoryManager>();
    EXPECT_EQ(inventory.Count(game::TubeType::LINE3), 1);
    EXPECT_EQ(inventory.Count(game::TubeType::ANGEL), 1);
    // The LINE2 at (0, 10) has projection 1 and is one of the two pieces on the board, so it must
    // not be counted for the player as well.
    EXPECT_EQ(inventory.Count(game::TubeType::LINE2), 0);
    EXPECT_NE(Get<game::PlaneManager>().Plane(), nullptr);
}

// A level of thousands of pieces writes one line for them, not one each (those are debug
// lines, for a developer following a level closely).
TEST_F(FlowLevelManager, TheLevelsPiecesAreCountedInOneLine) {
    WriteLevel("PORTAL/0", kFullLevel);
    Build();
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        engine::Log::SetDebug(debug);
        // The second pass loads the same level again, so the history is emptied first; otherwise
        // lines from the first pass could satisfy the checks of the second.
        engine::Log::ClearHistory();
        levels().LoadLevel(LevelPath(0, LevelPackage::PORTAL));
        // The debug switch belongs to the log and not to this scene, so it is put back before the
        // checks and does not stay on for later tests.
        engine::Log::SetDebug(false);
        EXPECT_TRUE(engine::Log::Contains("pieces: 4, 2 to lay"));
        // The per-piece line must be there in the debug pass and absent in the plain one, so it is
        // compared with the flag itself.
        EXPECT_EQ(engine::Log::Contains("inventory LINE3 (3, 5) rotate 0 SIMPLE"), debug);
        Frames(1);
    }
}

// No level file is written here: the marker number has to load without one. The board then has no
// station, train or inventory piece, but the plane is still made.
TEST_F(FlowLevelManager, TheNewLevelMarkerIsAnEmptyBoard) {
    Build();
    levels().LoadLevel(LevelPath(LevelPath::kNewLevelNumber, LevelPackage::SIMPLE));
    EXPECT_FALSE(Get<game::StationManager>().IsExist());
    EXPECT_TRUE(Get<game::TrainManager>().Objects().empty());
    EXPECT_TRUE(Get<game::InventoryManager>().Inventory().empty());
    EXPECT_NE(Get<game::PlaneManager>().Plane(), nullptr);
}

// The two loads follow each other with no frame between them, so the second has to take away what
// the first has just made. The second level brings nothing but stations, which makes any leftover
// of another kind show up as a list that is not empty.
TEST_F(FlowLevelManager, ALevelRightAfterAnotherReplacesEveryKind) {
    WriteLevel("PORTAL/0", kFullLevel);
    WriteLevel("SIMPLE/0", flow_test::kTwoStations);
    Build();
    levels().LoadLevel(LevelPath(0, LevelPackage::PORTAL));
    levels().LoadLevel(LevelPath(0, LevelPackage::SIMPLE));
    Frames(1);
    EXPECT_TRUE(Get<game::StoneManager>().Objects().empty());
    EXPECT_TRUE(Get<game::RiverManager>().Objects().empty());
    EXPECT_TRUE(Get<game::PortalManager>().Objects().empty());
    EXPECT_TRUE(Get<game::TubeManager>().Objects().empty());
    EXPECT_EQ(Get<game::StationManager>().Objects().size(), 2u);
    // The river of the first level lay on this cell; a weight left behind would still read RIVER
    // here.
    EXPECT_EQ(map().GetWeight(5, 9), MapBusyWeight::FREE);
    EXPECT_TRUE(Get<game::InventoryManager>().Inventory().empty());
}

// Clearing is not the same as loading an empty board: the plane goes too, while the two stations
// and the river object stay.
TEST_F(FlowLevelManager, ClearLeavesStationsAndRivers) {
    WriteLevel("PORTAL/0", kFullLevel);
    Build();
    levels().LoadLevel(LevelPath(0, LevelPackage::PORTAL));
    levels().ClearLevel();
    Frames(1);
    EXPECT_TRUE(Get<game::StoneManager>().Objects().empty());
    EXPECT_TRUE(Get<game::PortalManager>().Objects().empty());
    EXPECT_TRUE(Get<game::TubeManager>().Objects().empty());
    EXPECT_TRUE(Get<game::TrainManager>().Objects().empty());
    EXPECT_TRUE(Get<game::InventoryManager>().Inventory().empty());
    EXPECT_EQ(Get<game::PlaneManager>().Plane(), nullptr);
    EXPECT_EQ(Get<game::StationManager>().Objects().size(), 2u);
    EXPECT_EQ(Get<game::RiverManager>().Objects().size(), 1u);
    // The river object is still in its manager, yet its cell is free again, because the map
    // weights are cleared apart from the objects.
    EXPECT_EQ(map().GetWeight(5, 9), MapBusyWeight::FREE);
}

TEST_F(FlowLevelManager, ReadsFromThePackagedStoreWhenAsked) {
    setting_.loadLevelFromResources = true;
    Build();
    // Nothing of that name is packaged: the load stops before touching the board.
    EXPECT_THROW(levels().LoadLevel(LevelPath(99999, LevelPackage::SMALL)),
                 engine::InvalidOperation);
    // A load that succeeds leaves a plane, so a null one shows that the failed load did not get
    // that far.
    EXPECT_EQ(Get<game::PlaneManager>().Plane(), nullptr);
}

TEST_F(FlowLevelManager, SavingANewLevelNumbersItAfterTheFilesThere) {
    setting_.isDebug = true;
    // Files 0 to 6 make seven levels, so the new one must be saved as 7.txt. WriteLevel adds the
    // .txt ending itself.
    for (int i = 0; i < 7; ++i) {
        WriteLevel("STATIC/" + std::to_string(i), flow_test::kTwoStations);
    }
    WriteLevel("PORTAL/0", kFullLevel);
    Build();
    levels().LoadLevel(LevelPath(0, LevelPackage::PORTAL));
    Frames(1);

    levels().SaveLevel(LevelPackage::STATIC);

    // The number is the count of files in the target package, STATIC, and has nothing to do with
    // PORTAL/0, the level that was loaded.
    EXPECT_TRUE(engine::Log::Contains("подсчет уровня для " + data_.string() + "/STATIC, итог 7"));
    const auto saved = game::LevelDocument::Read(ReadFile(data_ / "STATIC" / "7.txt"), "7.txt");
    ASSERT_TRUE(saved.has_value());
    // Developer mode lays every piece, so all four come back, with the fixed objects.
    EXPECT_EQ(saved->inventory.size(), 4u);
    EXPECT_EQ(saved->stations.size(), 2u);
    EXPECT_EQ(saved->stones.size(), 1u);
    EXPECT_EQ(saved->rivers.size(), 1u);
    EXPECT_EQ(saved->portals.size(), 2u);
    // The pieces keep the order of the loaded level: index 2 is the third record of kFullLevel,
    // turned once at (4, 2).
    EXPECT_EQ(saved->inventory[2].rotate, 1);
    EXPECT_EQ(saved->inventory[2].position, (game::Vector2Int{4, 2}));
    EXPECT_EQ(saved->wight, 0);
}

TEST_F(FlowLevelManager, UpdateRewritesTheLevelBeingPlayed) {
    setting_.isDebug = true;
    WriteLevel("STATIC/3", kFullLevel);
    Build();
    // UpdateLevel takes no path, so the game is started through the controller; the level started
    // here, STATIC/3, is the one rewritten.
    controller().StartGame(LevelPath(3, LevelPackage::STATIC));
    Frames(1);
    // Takes the stone off the board after loading. The file still lists one stone, so an empty
    // list after the update proves that the file was written from the board.
    Get<game::StoneManager>().Reload({});

    levels().UpdateLevel();

    const auto saved = game::LevelDocument::Read(ReadFile(data_ / "STATIC" / "3.txt"), "3.txt");
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->stones.empty());
    EXPECT_EQ(saved->stations.size(), 2u);
}

TEST_F(FlowLevelManager, SavingNeverMakesFolders) {
    setting_.isDebug = true;
    Build();
    // The marker loads without a file, so nothing in this test creates the BRIDGE folder before
    // the save.
    levels().LoadLevel(LevelPath(LevelPath::kNewLevelNumber, LevelPackage::BRIDGE));
    EXPECT_THROW(levels().SaveLevel(LevelPackage::BRIDGE), engine::InvalidOperation);
    EXPECT_FALSE(std::filesystem::exists(data_ / "BRIDGE"));
}

// A save killed part-way leaves .<n>.txt.tmp-XXXXXX in its package folder: the next start
// removes it, unless another game holds the data folder's lock (its save may be going on).
TEST_F(FlowLevelManager, TemporaryFilesOfKilledSavesAreRemovedAtStart) {
    WriteLevel("STATIC/0", flow_test::kTwoStations);
    // WriteLevel adds .txt to these names too, which is why the checks below look for the
    // temporary files with that ending.
    WriteLevel("STATIC/.1.txt.tmp-a1b2c3", "{\"inv");
    WriteLevel("BRIDGE/.0.txt.tmp-XXXXXX", "");
    WriteLevel("BRIDGE/notes", "kept");
    {
        // The lock is held until the end of this block. With a wait of zero the clean-up gives up
        // at once, removes nothing and returns 0.
        const auto other = TestDisk().Lock(data_ / "tracklay.lock", std::chrono::seconds(0));
        EXPECT_EQ(game::LevelManager::RemoveStaleTemporaryFiles(TestDisk(), data_,
                                                                std::chrono::milliseconds(0)),
                  0);
        EXPECT_TRUE(std::filesystem::exists(data_ / "STATIC/.1.txt.tmp-a1b2c3.txt"));
    }
    // With the lock released, the two temporary files are removed, one from each package folder.
    // The finished level and the ordinary notes file beside them must stay.
    EXPECT_EQ(game::LevelManager::RemoveStaleTemporaryFiles(TestDisk(), data_), 2);
    EXPECT_FALSE(std::filesystem::exists(data_ / "STATIC/.1.txt.tmp-a1b2c3.txt"));
    EXPECT_FALSE(std::filesystem::exists(data_ / "BRIDGE/.0.txt.tmp-XXXXXX.txt"));
    EXPECT_TRUE(std::filesystem::exists(data_ / "STATIC/0.txt"));
    EXPECT_TRUE(std::filesystem::exists(data_ / "BRIDGE/notes.txt"));
}

}  // namespace

// The train waits facing the way it leaves the start station, upright stations included.
TEST_F(FlowLevelManager, TheWaitingTrainFacesOutOfTheStartStation) {
    const struct {
        int rotate;
        float degrees;
    } cases[] = {{0, 0.0f}, {1, 90.0f}, {2, 180.0f}, {3, -90.0f}};
    // Each case writes the level again with another turn for the first station and builds a scene
    // for it, so the train must follow that station and not the second one, which keeps turn 0.
    for (const auto& c : cases) {
        WriteLevel(
            "SIMPLE/0",
            R"({"inventory":[],"stations":[{"position":{"x":4,"y":5},"rotate":)" +
                std::to_string(c.rotate) +
                R"(,"stationType":0},{"position":{"x":0,"y":11},"rotate":0,"stationType":0}],)"
                R"("stones":[],"trains":[],"portals":[],"rivers":[]})");
        Build();
        levels().LoadLevel(LevelPath(0, LevelPackage::SIMPLE));
        Frames(1);
        const auto& trains = Get<game::TrainManager>().Objects();
        ASSERT_FALSE(trains.empty());
        const float turned = trains.front()->transform().rotation();
        // The remainder brings the difference into -180 to 180 degrees, so equal headings match
        // however they are written: a reading of 270 against -90 differs by 360, which gives 0.
        EXPECT_NEAR(std::remainder(turned - c.degrees, 360.0f), 0.0f, 1e-3f) << c.rotate;
    }
}
