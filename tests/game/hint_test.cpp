/*
 * Covers hints in two parts: the number a player owns, kept in the preference store, and the
 * ghosts that show where the pieces of the solution go. The count tests need no scene and run the
 * same steps over a table of stored values. The board tests start a level through the game
 * controller, ask the hint manager for hints, and check that ghosts stay apart from the laid
 * tubes, the inventory and the map cells. Settings and stored counts have to be in place before
 * Load, which builds the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/input/input.hpp"
#include "engine/storage/preference_store.hpp"
#include "flow_fixture.hpp"
#include "game/hint/count_hint_manager.hpp"
#include "game/hint/hint_manager.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/level/level_manager.hpp"
#include "game/map/game_map_service.hpp"
#include "game/map/point_controller.hpp"
#include "game/menu/menus/game_menu.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"

namespace {

using flow_test::GameSceneTest;
using game::CountHintManager;
using game::HintManager;
using game::LevelPackage;
using game::LevelPath;
using game::TubeType;

// ---- The hint count ----

struct CountCase {
    const char* name;
    // When false the key is missing altogether and value is ignored, which is not the same as a
    // stored zero: a missing count starts at 3, a stored zero stays 0.
    bool stored;
    int value;
    int afterInitialize;  // what HintCount() reads after the start-up hook
    int afterDec;         // stored after one DecHintCount
    int afterAdd10;       // stored after AddHint(10) on the original value
};

class HintCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(HintCount, ReadsSpendsAndAdds) {
    const CountCase& c = GetParam();
    auto prefs = engine::PreferenceStore::InMemory();
    // Puts the store back to the case's starting point before each step, so that spending and
    // adding both work on the original value and not on the result of the step before.
    auto reset = [&] {
        prefs.DeleteAll();
        if (c.stored) {
            prefs.SetInt(CountHintManager::HINT_COUNT, c.value);
        }
    };
    CountHintManager hints(prefs);
    reset();
    // Gives the first hints to a player with no stored count. It must leave an existing count
    // alone, zero included.
    hints.Initialize();
    EXPECT_EQ(hints.HintCount(), c.afterInitialize);

    reset();
    // Start-up is not run again after the reset. For new_player the key is missing once more, so
    // the result is 0 and not 3 - 1 = 2: the manager goes by the store and keeps no count of its
    // own.
    hints.DecHintCount();
    EXPECT_EQ(prefs.GetInt(CountHintManager::HINT_COUNT), c.afterDec);

    reset();
    // Adding stops at the largest int instead of wrapping: 2147483647 + 10 stays 2147483647. A
    // negative count is taken as zero first, so -4 gives 10 and not 6.
    hints.AddHint(10);
    EXPECT_EQ(prefs.GetInt(CountHintManager::HINT_COUNT), c.afterAdd10);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HintCount,
    ::testing::Values(CountCase{"new_player", false, 0, 3, 0, 10},
                      CountCase{"some_left", true, 2, 2, 1, 12},
                      CountCase{"none_left", true, 0, 0, 0, 10},
                      // A spoiled negative count owns nothing; buying starts from zero.
                      CountCase{"negative", true, -4, 0, 0, 10},
                      CountCase{"most", true, 2147483647, 2147483647, 2147483646, 2147483647}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Laying hints ----

// Two pieces to lay (a LINE2 and a corner) and a fixed LINE1.
const char* kTwoPieces =
    R"({"inventory":[{"position":{"x":2,"y":5},"tubeType":2,"rotate":0,"projection":0},)"
    R"({"position":{"x":4,"y":5},"tubeType":5,"rotate":3,"projection":0},)"
    R"({"position":{"x":7,"y":9},"tubeType":1,"rotate":0,"projection":1}],)"
    R"("stations":[{"position":{"x":0,"y":5},"rotate":0,"stationType":0},)"
    R"({"position":{"x":4,"y":6},"rotate":1,"stationType":0}],)"
    R"("stones":[],"trains":[],"portals":[],"rivers":[]})";

class Hints : public GameSceneTest {
  protected:
    // Starts the level through the controller, as a player would, so the hint manager receives the
    // solution from the normal load. Anything a test changes in the settings or preferences must
    // be set before this call.
    void Load() {
        WriteLevel("SIMPLE/0", kTwoPieces);
        Build();
        controller().StartGame(LevelPath(0, LevelPackage::SIMPLE));
        Frames(2);
    }
    HintManager& hints() { return Get<HintManager>(); }
    CountHintManager& count() { return Get<CountHintManager>(); }

    // Developer mode with the board cleared and one ghost laid; another piece's cells are
    // marked under the ghost, so taking the ghost away must leave them taken.
    game::TubeController& DeveloperGhostOverTakenCells() {
        setting_.isDebug = true;
        Load();
        // Developer mode lays the player's pieces on the board during the load, so they are taken
        // off before a ghost is asked for.
        Get<game::TubeManager>().Reload({});
        EXPECT_TRUE(hints().GetOutHint());
        Frames(2);
        EXPECT_EQ(hints().Objects().size(), 1u);
        game::TubeController& ghost = *hints().Objects().at(0);
        // Marks the ghost's own cells after it is laid. The ghost itself takes no cell, so a BUSY
        // weight seen later can come just from this call.
        Get<game::GameMapService>().SetToMap(
            game::PointController::CollectMarkers(ghost.gameObject()), game::MapBusyWeight::BUSY);
        return ghost;
    }
};

TEST_F(Hints, EachSolutionPieceIsShownOnceAsAGhostInItsCellAndTurn) {
    Load();
    // A player with no stored count starts with 3, so two hints leave 1 below.
    ASSERT_EQ(count().HintCount(), 3);
    ASSERT_TRUE(hints().GetOutHint());
    ASSERT_TRUE(hints().GetOutHint());
    Frames(2);
    std::vector<game::InventoryDto> laid;
    for (const game::TubeController* piece : hints().Objects()) {
        EXPECT_EQ(piece->Projection(), game::TubeProjectionType::HINT);
        EXPECT_FLOAT_EQ(piece->transform().position().z,
                        static_cast<float>(game::TubeController::TUBE_HINT_Z));
        EXPECT_FALSE(piece->HasWater());
        const game::Vector3Int cell = piece->GetVector();
        // The ghost's projection was checked above, so SIMPLE is written here to let the list be
        // compared with the level's own records.
        laid.emplace_back(piece->GetTubeType(), cell.xy(), piece->Rotate(),
                          game::TubeProjectionType::SIMPLE);
    }
    const std::vector<game::InventoryDto> wanted{
        {TubeType::LINE2, {2, 5}, 0, game::TubeProjectionType::SIMPLE},
        {TubeType::ANGEL, {4, 5}, 3, game::TubeProjectionType::SIMPLE}};
    // Compared without regard to order, since the order in which the pieces are shown is not part
    // of the rule.
    EXPECT_TRUE(std::is_permutation(laid.begin(), laid.end(), wanted.begin(), wanted.end()));
    EXPECT_EQ(count().HintCount(), 1);
    // A ghost takes no cell, is not the player's piece and does not fill the inventory.
    EXPECT_EQ(Get<game::GameMapService>().GetWeight(2, 5), game::MapBusyWeight::FREE);
    // The one tube is the fixed LINE1 of the level; the two ghosts must not be added to it.
    EXPECT_EQ(Get<game::TubeManager>().Objects().size(), 1u);
    EXPECT_EQ(Get<game::InventoryManager>().Count(TubeType::LINE2), 1);

    // Nothing left to show: no piece, nothing spent.
    EXPECT_FALSE(hints().GetOutHint());
    EXPECT_EQ(count().HintCount(), 1);
    EXPECT_EQ(hints().Objects().size(), 2u);
}

TEST_F(Hints, KeepsItsOwnCopyOfTheLevelsPiecesAndReloadTakesTheGhostsAway) {
    Load();
    {
        // The loader's list is a temporary; what was handed in must outlive it.
        std::vector<game::InventoryDto> temporary{
            {TubeType::LINE4, {1, 1}, 1, game::TubeProjectionType::SIMPLE}};
        // Despite its name, this call hands in the list of pieces to show, in place of the level's
        // own. The ghost below must therefore be the LINE4 from this list.
        hints().Unload(temporary);
        temporary.clear();
        temporary.shrink_to_fit();
    }
    ASSERT_TRUE(hints().GetOutHint());
    Frames(1);
    ASSERT_EQ(hints().Objects().size(), 1u);
    EXPECT_EQ(hints().Objects()[0]->GetTubeType(), TubeType::LINE4);

    controller().RestartGame();
    Frames(1);
    EXPECT_TRUE(hints().Objects().empty());
    // The restart hands the level's two pieces in again, which also replaces the LINE4 list. The
    // hint already spent is not given back: 3 - 1 = 2.
    EXPECT_EQ(hints().AvailableHints().size(), 2u);
    EXPECT_EQ(count().HintCount(), 2);
}

TEST_F(Hints, NoHintOwnedLaysNothingAndSpendsNothing) {
    // A negative count is already stored when the scene starts, so the player gets no first hints.
    prefs_->SetInt(CountHintManager::HINT_COUNT, -3);
    Load();
    EXPECT_FALSE(hints().GetOutHint());
    EXPECT_TRUE(hints().Objects().empty());
    // The refusal does not write to the store either: the spoiled value stays as it was instead of
    // being turned into 0.
    EXPECT_EQ(prefs_->GetInt(CountHintManager::HINT_COUNT), -3);
    EXPECT_EQ(hints().AvailableHints().size(), 2u);
}

TEST_F(Hints, ClearingTheBoardTakesTheGhostsAndTheListAway) {
    Load();
    ASSERT_TRUE(hints().GetOutHint());
    // Leaving for the menu must empty the list of pieces as well as the ghosts, or the old level's
    // solution would still be on offer.
    controller().GoToMenu();
    Frames(2);
    EXPECT_TRUE(hints().Objects().empty());
    EXPECT_TRUE(hints().AvailableHints().empty());
}

// Developer mode: hint pieces can be dragged; one dropped off the board is taken away by the
// hint placer and never given to the inventory.
TEST_F(Hints, AGhostDroppedOffTheBoardInDeveloperModeGoesBackToTheHintPlacer) {
    game::TubeController& ghost = DeveloperGhostOverTakenCells();
    // This reference turns false once the object is destroyed, so it can be tested afterwards,
    // when the plain ghost reference may no longer be used.
    const engine::Ref<engine::GameObject> alive(&ghost.gameObject());
    const std::size_t tubesBefore = Get<game::TubeManager>().Objects().size();
    const auto inventoryBefore = Get<game::InventoryManager>().Inventory();
    // The cell is copied now because the drag moves the ghost and then destroys it.
    const game::Vector3Int cell = ghost.GetVector();

    engine::Camera& camera = *runtime_->mainCamera();
    // Runs one frame with the given state of the primary button and the pointer at a screen
    // position. A drag needs several calls in order: press, hold at the new place, release.
    auto input = [&](bool down, bool held, bool up, engine::Vec2 at) {
        engine::InputSnapshot in = runtime_->input().NextFrame();
        in.primaryDown = down;
        in.primaryHeld = held;
        in.primaryUp = up;
        in.pointer = at;
        runtime_->Tick(in, 1.0f / 60.0f);
    };
    const engine::Vec2 on = camera.WorldToScreenPoint(ghost.transform().position());
    input(true, true, false, on);
    // Picking the ghost up must not free the cells under it, even before it is dropped.
    EXPECT_EQ(Get<game::GameMapService>().GetWeight(cell.x, cell.y), game::MapBusyWeight::BUSY);
    // The x of -6 lies outside the board, so the release below is a drop off the board.
    const engine::Vec2 off = camera.WorldToScreenPoint({-6.0f, 5.0f, 0.0f});
    input(false, true, false, off);
    input(false, false, true, off);
    Frames(1);

    EXPECT_FALSE(alive);
    EXPECT_TRUE(hints().Objects().empty());
    EXPECT_EQ(Get<game::TubeManager>().Objects().size(), tubesBefore);
    EXPECT_EQ(Get<game::InventoryManager>().Inventory(), inventoryBefore);
    EXPECT_EQ(Get<game::GameMapService>().GetWeight(cell.x, cell.y), game::MapBusyWeight::BUSY);
}

// The developer's secondary click on a ghost takes it off through the hint placer too, and
// leaves the cells of whatever lies under it.
TEST_F(Hints, AGhostRemovedInDeveloperModeGoesThroughTheHintPlacer) {
    game::TubeController& ghost = DeveloperGhostOverTakenCells();
    const engine::Ref<engine::GameObject> alive(&ghost.gameObject());
    const std::size_t tubesBefore = Get<game::TubeManager>().Objects().size();
    const game::Vector3Int cell = ghost.GetVector();

    // A single frame with the secondary button down is enough; unlike the drag, no hold or release
    // follows.
    engine::InputSnapshot in = runtime_->input().NextFrame();
    in.secondaryDown = true;
    in.pointer = runtime_->mainCamera()->WorldToScreenPoint(ghost.transform().position());
    runtime_->Tick(in, 1.0f / 60.0f);
    Frames(1);

    EXPECT_FALSE(alive);
    EXPECT_TRUE(hints().Objects().empty());
    EXPECT_EQ(Get<game::TubeManager>().Objects().size(), tubesBefore);
    // The cells were marked for another piece, so removing the ghost must not clear them.
    EXPECT_EQ(Get<game::GameMapService>().GetWeight(cell.x, cell.y), game::MapBusyWeight::BUSY);
}

}  // namespace
