#include <vector>

#include <gtest/gtest.h>

#include "game/installers/game_installer.hpp"
#include "game/map/board_object.hpp"
#include "game/portal/portal_controller.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/portal/portal_prefabs.hpp"
#include "game/rules/level/inventory_dto.hpp"
#include "game/rules/level/station_dto.hpp"
#include "game/settings/prefab_settings.hpp"
#include "game/tube/connector_controller.hpp"
#include "game/tube/station_controller.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"
#include "game/tube/tube_prefabs.hpp"
#include "tube_test_scene.hpp"

namespace game {
namespace {

using testing::TubeTestScene;

// Objects made straight onto the board and laid in the level's play as they would be when
// they wake; the check's findings are shown on them.
class RouteBoard {
  public:
    StationController& Station(int x, int y, int rotate = 0) {
        auto& station = s.Make<StationController>(MakeTube2StationPrefab(), V(x, y, 0));
        station.SetRotate(rotate);
        station.Tube().SetProjection(TubeProjectionType::STATIC);
        station.Tube().JoinPlay(rules::PieceOwner::Station);
        s.map.Play().Place(station.Tube().PlayId());
        stations.push_back(&station);
        return station;
    }
    // The last station made leaves the board.
    void DropLastStation() {
        s.map.Play().Remove(stations.back()->Tube().PlayId());
        stations.pop_back();
    }
    TubeController& Piece(const engine::ObjectTemplate& prefab, int x, int y, int rotate = 0,
                          TubeProjectionType role = TubeProjectionType::SIMPLE) {
        auto& piece = s.Make<TubeController>(prefab, V(x, y, -1));
        piece.SetRotate(rotate);
        piece.SetProjection(role);
        piece.JoinPlay(rules::PieceOwner::Track);
        s.map.Play().Place(piece.PlayId());
        pieces.push_back(&piece);
        return piece;
    }
    PortalController& Portal(int x, int y, int rotate) {
        auto& portal = s.Make<PortalController>(MakePortalPrefab(), V(x, y, -1.5f));
        portal.SetRotate(rotate);
        BoardObject& board =
            BoardObject::Join(s.map, portal.gameObject(), rules::FixedKind::Portal, rotate);
        board.Hold(board.CellsAt({x, y}), MapBusyWeight::BUSY);
        portals.push_back(&portal);
        return portal;
    }
    bool Solve() {
        return s.container.Resolve<CheckerService>().SolveBoard({pieces, stations, portals});
    }

    TubeTestScene s;
    std::vector<TubeController*> pieces;
    std::vector<StationController*> stations;
    std::vector<PortalController*> portals;

  private:
    static engine::Vec3 V(int x, int y, float z) {
        return {static_cast<float>(x), static_cast<float>(y), z};
    }
};

TEST(RouteCheck, AChainFromStartToFinishIsSolvedAndNumberedInTravelOrder) {
    RouteBoard b;
    StationController& start = b.Station(0, 5);
    TubeController& line = b.Piece(MakePiecePrefab(TubeType::LINE2), 2, 5);
    TubeController& corner = b.Piece(MakePiecePrefab(TubeType::ANGEL), 4, 5, 3);  // LEFT and UP
    b.Station(7, 10);
    ASSERT_FALSE(b.Solve());  // the corner opens onto an empty cell

    b.DropLastStation();
    b.Station(4, 6, 1);  // PointConnector2 faces DOWN at (4,6)
    ASSERT_TRUE(b.Solve());
    EXPECT_TRUE(line.HasWater());
    EXPECT_TRUE(corner.HasWater());
    const ConnectorController& out = start.GetStartConnector();
    EXPECT_EQ(out.GetNext(), &line.gameObject());
    EXPECT_LT(out.pathStepNumber, line.Connectors()[0]->pathStepNumber);
    EXPECT_LT(line.Connectors()[1]->pathStepNumber, corner.Connectors()[0]->pathStepNumber);
    // The finish's far end stays free and sorts after everything.
    for (const ConnectorController* end : b.stations[1]->GetConnectors()) {
        EXPECT_EQ(end->pathStepNumber == StationController::kFinishStepNumber, !end->IsConnected());
    }
}

TEST(RouteCheck, StationsFacingEachOtherAreSolvedWithoutPieces) {
    RouteBoard b;
    b.Station(0, 0);
    b.Station(2, 0);
    EXPECT_TRUE(b.Solve());
}

TEST(RouteCheck, AnExtraPieceBlocksTheSolutionUnlessItIsDecorative) {
    for (const auto role :
         {TubeProjectionType::SIMPLE, TubeProjectionType::STATIC, TubeProjectionType::DECORATE}) {
        RouteBoard b;
        b.Station(0, 5);
        b.Piece(MakePiecePrefab(TubeType::LINE2), 2, 5);
        b.Station(4, 5);
        TubeController& extra = b.Piece(MakePiecePrefab(TubeType::LINE1), 6, 9, 0, role);
        EXPECT_EQ(b.Solve(), role == TubeProjectionType::DECORATE)
            << TubeProjectionTypeExtension::ToString(role);
        EXPECT_FALSE(extra.HasWater());
    }
}

TEST(RouteCheck, APieceLyingWrongStopsTheCheckAndKeepsTheLastFlood) {
    RouteBoard b;
    b.Station(0, 5);
    TubeController& line = b.Piece(MakePiecePrefab(TubeType::LINE2), 2, 5);
    b.Station(4, 5);
    ASSERT_TRUE(b.Solve());
    TubeController& wrong =
        b.Piece(MakePiecePrefab(TubeType::LINE1), 0, 5);  // over the start station
    EXPECT_EQ(b.s.map.Play().Piece(wrong.PlayId())->state, TubeState::SettedWrong);
    EXPECT_FALSE(b.Solve());
    EXPECT_TRUE(line.HasWater());
}

TEST(RouteCheck, ARouteThroughTwoPortalsIsSolved) {
    RouteBoard b;
    b.Station(0, 5);                              // start end faces RIGHT at (1,5)
    PortalController& entry = b.Portal(2, 5, 3);  // track end faces LEFT
    PortalController& exit = b.Portal(6, 2, 1);   // track end faces RIGHT
    TubeController& line = b.Piece(MakePiecePrefab(TubeType::LINE1), 7, 2);
    b.Station(8, 2);  // finish end faces LEFT at (8,2)
    ASSERT_TRUE(b.Solve());
    EXPECT_TRUE(entry.HasWater());
    EXPECT_TRUE(exit.HasWater());
    EXPECT_TRUE(line.HasWater());
    EXPECT_EQ(entry.PortalConnector()->GetNext(), &exit.gameObject());
    EXPECT_TRUE(entry.PortalConnector()->IsStartPortal());
}

// One portal alone, or a pair whose other half was removed in the editor: the route runs
// into it and goes nowhere, so the level is not solved and no train is sent.
TEST(RouteCheck, ARouteIntoALonePortalIsNotSolved) {
    RouteBoard b;
    b.Station(0, 5);                             // start end faces RIGHT at (1,5)
    PortalController& lone = b.Portal(2, 5, 3);  // track end faces LEFT
    b.Station(8, 2);
    EXPECT_FALSE(b.Solve());
    EXPECT_TRUE(lone.HasWater());  // the flood reached it and stopped there
    EXPECT_EQ(lone.PortalConnector()->GetNext(), nullptr);
}

TEST(RouteCheck, AMissingStationIsAnIndexError) {
    RouteBoard b;
    EXPECT_THROW(b.Solve(), engine::IndexError);
    b.Station(0, 5);
    EXPECT_THROW(b.Solve(), engine::IndexError);  // the flood reaches for the finish
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The whole loop as the game runs it: managers make the objects, a piece dropped into the gap
// starts the deferred check, and one frame later the train is sent.
TEST(RouteCheck, DroppingTheLastPieceSendsTheTrainOneFrameLater) {
    TubeTestScene s;
    PrefabSettings prefabs;
    prefabs.Tube2Prefab = MakePiecePrefab(TubeType::LINE2);
    prefabs.Tube2StationPrefab = MakeTube2StationPrefab();
    s.container.BindInstance(prefabs);
    s.container.BindInstance(s.runtime);
    s.container.BindFactory<TubeController::Factory>(GameInstaller::CreateTube);
    s.container.BindFactory<StationController::Factory>(GameInstaller::CreateStation);
    s.container.BindFactory<PortalController::Factory>(GameInstaller::CreatePortal);
    s.container.BindSingle<TubeManager>();
    s.container.BindSingle<StationManager>();
    s.container.BindSingle<PortalManager>();
    s.runtime.scene().CreateObject("Tubes");

    auto& stations = s.container.Resolve<StationManager>();
    stations.Create(StationDto(StationType::SIMPLE, {0, 5}, 0));
    stations.Create(StationDto(StationType::SIMPLE, {4, 5}, 0));
    TubeController& piece = s.container.Resolve<TubeManager>().Create(
        InventoryDto(TubeType::LINE2, {2, 7}, 0, TubeProjectionType::SIMPLE));
    s.Idle();
    s.Idle();
    ASSERT_EQ(s.gameState.state, GameStates::LevelStart);

    s.Press(2.0f, 7.0f);
    s.MoveTo(2.0f, 5.0f);
    s.Release();
    ASSERT_EQ(piece.State(), TubeState::SettedCorrect);
    EXPECT_EQ(s.gameState.state, GameStates::LevelStart);
    s.Idle();
    EXPECT_EQ(s.gameState.state, GameStates::GoTrain);
    EXPECT_TRUE(piece.HasWater());
}

}  // namespace
}  // namespace game
