#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/errors.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/log/log.hpp"
#include "flow_fixture.hpp"
#include "game/level/signal/level_complete_signal.hpp"
#include "game/map/game_map_service.hpp"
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

class FlowGameController : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        WriteLevel("SIMPLE/0", kLevel);
        WriteLevel("SIMPLE/1", flow_test::kTwoStations);
    }

    void LayPlayerPiece(game::TubeType type, game::Vector2Int cell) {
        Get<game::TubeManager>().Create(
            game::InventoryDto(type, cell, 0, game::TubeProjectionType::SIMPLE));
    }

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
    prefs_->SetInt("wagon_count", 2);
    Build();
    controller().StartGame(LevelPath(0, LevelPackage::SIMPLE));
    Frames(1);
    LayPlayerPiece(game::TubeType::LINE3, {2, 1});
    LayPlayerPiece(game::TubeType::ANGEL, {6, 1});
    LayPlayerPiece(game::TubeType::BRIDGE, {7, 1});
    int signals = 0;
    engine::Subscription listening = Get<engine::SignalBus>().Listen<game::LevelCompleteSignal>(
        [&](const game::LevelCompleteSignal& s) {
            ++signals;
            EXPECT_EQ(s.Level(), LevelPath(0, LevelPackage::SIMPLE));
            // The reward and progress are in place before the others hear of it.
            EXPECT_EQ(prefs_->GetInt("SIMPLE_0", -1), 1);
            EXPECT_EQ(Analytics().find("level_complete"), std::string::npos);
        });

    controller().SetState(GameStates::LevelComplete);

    // The fixed LINE4 does not count: 3 x (3 + 1 + 1).
    EXPECT_EQ(Get<game::MoneyService>().Balance(), 15);
    EXPECT_EQ(prefs_->GetInt("balance"), 15);
    EXPECT_EQ(signals, 1);
    EXPECT_TRUE(engine::Log::Contains("LevelComplete SIMPLE 0"));
    const std::string reports = Analytics();
    EXPECT_NE(reports.find(R"({"event":"level_complete","level":1000})"), std::string::npos);
    EXPECT_NE(reports.find(R"({"event":"custom","name":"SIMPLE","params":{"level_index":0}})"),
              std::string::npos);
}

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
    controller().SetState(GameStates::WaitingToStart);
    controller().SetState(GameStates::LevelStart);
    EXPECT_EQ(controller().State(), GameStates::LevelStart);
    EXPECT_EQ(Get<game::MoneyService>().Balance(), 0);
    EXPECT_FALSE(prefs_->HasKey("SIMPLE_0"));
}

TEST_F(FlowGameController, GoToMenuClearsTheBoardAndKeepsTheCurrentLevel) {
    Build();
    controller().StartGame(LevelPath(1, LevelPackage::SIMPLE));
    Frames(1);
    controller().StartGame(LevelPath(0, LevelPackage::SIMPLE));
    Frames(1);

    controller().GoToMenu();
    Frames(60);

    EXPECT_EQ(controller().State(), GameStates::WaitingToStart);
    EXPECT_EQ(controller().CurrentLevel(), LevelPath(0, LevelPackage::SIMPLE));
    EXPECT_TRUE(Get<game::TubeManager>().Objects().empty());
    EXPECT_TRUE(Get<game::StoneManager>().Objects().empty());
    EXPECT_EQ(Get<game::GameMapService>().GetWeight(4, 8), game::MapBusyWeight::FREE);
    ASSERT_NE(controller().GetStartMenu(), nullptr);
    EXPECT_TRUE(controller().GetStartMenu()->gameObject().activeSelf());
}

TEST_F(FlowGameController, RestartDiscardsLaidPiecesAndReloadsTheFile) {
    Build();
    controller().StartGame(LevelPath(0, LevelPackage::SIMPLE));
    Frames(1);
    LayPlayerPiece(game::TubeType::LINE1, {2, 2});
    ASSERT_EQ(Get<game::TubeManager>().Objects().size(), 2u);

    controller().RestartGame();
    Frames(1);

    ASSERT_EQ(Get<game::TubeManager>().Objects().size(), 1u);
    EXPECT_EQ(Get<game::TubeManager>().Objects()[0]->Projection(),
              game::TubeProjectionType::STATIC);
    EXPECT_EQ(controller().CurrentLevel(), LevelPath(0, LevelPackage::SIMPLE));
}

TEST_F(FlowGameController, LoadNextPlaysTheFirstLevelNotComplete) {
    Build();
    controller().StartGame(LevelPath(0, LevelPackage::SIMPLE));
    controller().SetState(GameStates::LevelComplete);

    controller().LoadNext();

    EXPECT_EQ(controller().CurrentLevel(), LevelPath(1, LevelPackage::SIMPLE));
    EXPECT_EQ(controller().State(), GameStates::LevelStart);
    EXPECT_TRUE(engine::Log::Contains("Стартуем следующий SIMPLE 1"));
}

TEST_F(FlowGameController, LoadNextWhenAllAreCompletePlaysOneOfThem) {
    prefs_->SetInt("SIMPLE_0", 1);
    prefs_->SetInt("SIMPLE_1", 1);
    Build();
    controller().StartGame(LevelPath(1, LevelPackage::SIMPLE));

    controller().LoadNext();

    ASSERT_TRUE(controller().CurrentLevel().has_value());
    EXPECT_EQ(controller().CurrentLevel()->Package(), LevelPackage::SIMPLE);
    EXPECT_LE(controller().CurrentLevel()->Number(), 1);
    EXPECT_EQ(controller().State(), GameStates::LevelStart);
}

TEST_F(FlowGameController, ABrokenLevelKeepsTheBoardAndTheState) {
    WriteLevel("SIMPLE/2", R"({"inventory":[{"tubeType":)");
    Build();
    controller().StartGame(LevelPath(0, LevelPackage::SIMPLE));
    Frames(1);
    controller().SetState(GameStates::WaitingToStart);

    EXPECT_THROW(controller().StartGame(LevelPath(2, LevelPackage::SIMPLE)),
                 engine::InvalidOperation);
    EXPECT_THROW(controller().StartGame(LevelPath(9, LevelPackage::SIMPLE)),
                 engine::InvalidOperation);
    Frames(1);

    EXPECT_EQ(Get<game::StationManager>().Objects().size(), 2u);
    EXPECT_EQ(Get<game::TubeManager>().Objects().size(), 1u);
    EXPECT_EQ(Get<game::GameMapService>().GetWeight(4, 8), game::MapBusyWeight::BUSY);
    EXPECT_EQ(controller().State(), GameStates::WaitingToStart);
    // The level that failed is the current one, as a retry would need.
    EXPECT_EQ(controller().CurrentLevel(), LevelPath(9, LevelPackage::SIMPLE));
}

TEST_F(FlowGameController, RestartAndLoadNextNeedALevel) {
    Build();
    EXPECT_THROW(controller().RestartGame(), engine::InvalidOperation);
    EXPECT_THROW(controller().LoadNext(), engine::InvalidOperation);
}

}  // namespace
