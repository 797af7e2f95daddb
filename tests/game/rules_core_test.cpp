// The rules core on plain data: the shape table against the templates built from it, the
// placement verdict, and the route flood.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/game_object.hpp"
#include "game/base/get_prefab.hpp"
#include "game/installers/game_settings_installer.hpp"
#include "game/map/point_controller.hpp"
#include "game/portal/portal_controller.hpp"
#include "game/rules/board.hpp"
#include "game/rules/route.hpp"
#include "game/rules/shape_table.hpp"
#include "game/tube/connector_controller.hpp"
#include "game/tube/station_controller.hpp"
#include "game/tube/tube_controller.hpp"
#include "tube_test_scene.hpp"

namespace game::rules {
namespace {

using D = Direction;

TEST(RulesShapes, TurnedShapesHaveTheirCellsAndEnds) {
    struct Case {
        TubeType type;
        std::int32_t rotate;
        std::vector<Vector2Int> cells;
        std::vector<End> ends;
    };
    const Case cases[] = {
        {TubeType::LINE3, 0, {{0, 0}, {1, 0}, {2, 0}}, {{{0, 0}, D::LEFT}, {{2, 0}, D::RIGHT}}},
        {TubeType::LINE3, 1, {{0, 0}, {0, 1}, {0, 2}}, {{{0, 0}, D::DOWN}, {{0, 2}, D::UP}}},
        {TubeType::LINE2, 2, {{0, 0}, {-1, 0}}, {{{0, 0}, D::RIGHT}, {{-1, 0}, D::LEFT}}},
        {TubeType::LINE4,
         3,
         {{0, 0}, {0, -1}, {0, -2}, {0, -3}},
         {{{0, 0}, D::UP}, {{0, -3}, D::DOWN}}},
        {TubeType::ANGEL, 1, {{0, 0}}, {{{0, 0}, D::DOWN}, {{0, 0}, D::RIGHT}}},
        {TubeType::BRIDGE, 5, {{0, 0}}, {{{0, 0}, D::DOWN}, {{0, 0}, D::UP}}},
    };
    for (const Case& c : cases) {
        const Shape& shape = PieceShape(c.type, c.rotate);
        EXPECT_EQ(std::vector<Vector2Int>(shape.Cells().begin(), shape.Cells().end()), c.cells)
            << TubeTypeExtension::ToString(c.type) << " " << c.rotate;
        EXPECT_EQ(std::vector<End>(shape.Ends().begin(), shape.Ends().end()), c.ends)
            << TubeTypeExtension::ToString(c.type) << " " << c.rotate;
    }
    EXPECT_THROW(PieceShape(TubeType::NONE, 0), std::out_of_range);
    // The station's start end comes first; the portal's link is no track end.
    EXPECT_EQ(StationShape(0).Ends()[0], (End{{1, 0}, D::RIGHT}));
    EXPECT_EQ(PortalShape(1).Ends().size(), 1u);
    EXPECT_EQ(PortalShape(1).Ends()[0], (End{{0, 0}, D::RIGHT}));
    EXPECT_TRUE(PortalShape(1).link);
}

// The templates lay their markers and connectors from the table: built and turned in a
// scene, each agrees with the table at every rotation.
TEST(RulesShapes, TemplatesAgreeWithTheTableAtEveryRotation) {
    testing::TubeTestScene s;
    const PrefabSettings prefabs = GameSettingsInstaller::Defaults(GameSetting{}).Prefabs;
    const engine::Vec3 origin{3.0f, 4.0f, -1.0f};
    const Vector2Int at{3, 4};
    for (std::int32_t r = 0; r < 4; ++r) {
        for (const PieceKind& kind : kPieceKinds) {
            const TubeType type = kind.type;
            const auto code = static_cast<std::int32_t>(type);
            auto& piece = s.Make<TubeController>(GetPrefab(prefabs, type), origin);
            piece.SetRotate(r);
            const PlacedShape expected = Place(PieceShape(type, r), at);
            std::vector<Vector2Int> cells;
            for (const PointController* p : PointController::CollectMarkers(piece.gameObject())) {
                cells.push_back(p->GetVector().xy());
            }
            EXPECT_EQ(cells,
                      std::vector<Vector2Int>(expected.Cells().begin(), expected.Cells().end()))
                << code << " " << r;
            std::vector<End> ends;
            for (const ConnectorController* c : piece.Connectors()) {
                // The route check shows end k of the shape on the connector that says so.
                EXPECT_EQ(c->shapeEnd, ends.size()) << code << " " << r;
                ends.push_back({c->GetVector(), c->GetDirection()});
            }
            EXPECT_EQ(ends, std::vector<End>(expected.Ends().begin(), expected.Ends().end()))
                << code << " " << r;
        }
        auto& station = s.Make<StationController>(GetPrefab(prefabs, StationType::SIMPLE), origin);
        station.SetRotate(r);
        const ConnectorController& start = station.GetStartConnector();
        EXPECT_EQ((End{start.GetVector(), start.GetDirection()}),
                  Place(StationShape(r), at).Ends()[0])
            << r;
        EXPECT_EQ(start.shapeEnd, 0) << r;
        auto& portal = s.Make<PortalController>(prefabs.PortalPrefab, origin);
        portal.SetRotate(r);
        ASSERT_NE(portal.TubeConnector(), nullptr);
        ASSERT_NE(portal.PortalConnector(), nullptr);
        EXPECT_EQ(
            (End{portal.TubeConnector()->GetVector(), portal.TubeConnector()->GetDirection()}),
            Place(PortalShape(r), at).Ends()[0])
            << r;
    }
}

TEST(RulesBoard, TheVerdictRanksBusyThenOffTheBoardThenRiver) {
    Board board;
    board.Set<Vector2Int>(std::vector<Vector2Int>{{1, 1}}, MapBusyWeight::BUSY);
    board.Set<Vector2Int>(std::vector<Vector2Int>{{2, 2}, {3, 2}}, MapBusyWeight::RIVER);
    board.Set<Vector2Int>(std::vector<Vector2Int>{{4, 4}}, MapBusyWeight::BRIDGE_ON_RIVER);
    struct Case {
        std::vector<Vector2Int> cells;
        PositionState verdict;
    };
    const Case cases[] = {
        {{}, PositionState::CORRECT},
        {{{0, 0}, {0, 1}}, PositionState::CORRECT},
        {{{-1, 1}, {1, 1}}, PositionState::BUSY},
        {{{2, 2}, {-1, 2}}, PositionState::OUTSIDE_PARTLY},
        {{{-1, 0}, {9, 0}, {0, 12}}, PositionState::OUTSIDE_FULL},
        {{{2, 2}, {3, 3}}, PositionState::RIVER},
        {{{4, 4}}, PositionState::BUSY},  // a laid bridge holds its river cell
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board.Check<Vector2Int>(c.cells), c.verdict) << c.cells.size();
    }
    EXPECT_TRUE(Acceptable(PositionState::RIVER, TubeType::BRIDGE));
    EXPECT_FALSE(Acceptable(PositionState::RIVER, TubeType::LINE1));
    EXPECT_EQ(WeightWhenSet(PositionState::RIVER), MapBusyWeight::BRIDGE_ON_RIVER);
    // Lifting a bridge gives the river back; lifting anything else empties the cell.
    board.Free<Vector2Int>(std::vector<Vector2Int>{{4, 4}, {2, 2}, {1, 1}});
    EXPECT_EQ(board.At(4, 4), MapBusyWeight::RIVER);
    EXPECT_EQ(board.At(2, 2), MapBusyWeight::FREE);
    EXPECT_EQ(board.At(1, 1), MapBusyWeight::FREE);
}

// A small board for the flood: a start end, pieces, portals and a finish.
struct FloodBoard {
    RouteInput input;
    RouteFlood flood;

    std::int16_t Piece(TubeType type, Vector2Int cell, std::int32_t rotate, bool water = true) {
        const std::int16_t id = input.AddOwner(OwnerKind::Piece, water);
        // The placed shape must outlive the loop: its ends are a view into it.
        const auto placed = Place(PieceShape(type, rotate), cell);
        for (const End& e : placed.Ends()) {
            input.AddEnd(e);
        }
        return id;
    }
    std::int16_t Portal(Vector2Int cell, std::int32_t rotate) {
        const std::int16_t id = input.AddOwner(OwnerKind::Portal);
        input.AddPortalTrack(Place(PortalShape(rotate), cell).Ends()[0]);
        input.AddPortalLink(cell);
        return id;
    }
    void Stations(Vector2Int start, Vector2Int finish, std::int32_t finishRotate = 0) {
        input.AddOwner(OwnerKind::Station);
        input.SetStart(input.AddEnd(Place(StationShape(0), start).Ends()[0]));
        input.SetFinish(input.AddOwner(OwnerKind::Station));
        const auto placed = Place(StationShape(finishRotate), finish);
        for (const End& e : placed.Ends()) {
            input.AddEnd(e);
        }
    }
    const RouteResult& Run() { return flood.Run(input); }
};

TEST(RulesRoute, AChainFromStartToFinishIsSolvedAndNumberedInTravelOrder) {
    FloodBoard b;
    const std::int16_t first = b.Piece(TubeType::LINE1, {2, 5}, 0);
    b.Piece(TubeType::LINE1, {3, 5}, 0);
    b.Stations({0, 5}, {4, 5});
    const RouteResult& r = b.Run();
    EXPECT_TRUE(r.joined);
    EXPECT_TRUE(r.solved);
    ASSERT_EQ(r.joins.size(), 4u);  // three joins and the finish mark
    EXPECT_EQ(b.input.Connectors()[r.joins[0].reached].owner, first);
    EXPECT_EQ(r.joins[3].from, RouteJoin::kFinishMark);
}

TEST(RulesRoute, WhatTheRouteDoesNotReachOrCannotLeave) {
    {  // an extra piece set elsewhere carries no water
        FloodBoard b;
        b.Piece(TubeType::LINE2, {2, 5}, 0);
        const std::int16_t stray = b.Piece(TubeType::LINE1, {6, 8}, 0);
        b.Stations({0, 5}, {4, 5});
        const RouteResult& r = b.Run();
        EXPECT_TRUE(r.joined);
        EXPECT_FALSE(r.solved);
        EXPECT_EQ(r.water[stray], 0);
    }
    {  // a decorative piece is passed by and needs no water
        FloodBoard b;
        b.Piece(TubeType::LINE2, {2, 5}, 0, false);
        b.Stations({0, 5}, {4, 5});
        EXPECT_FALSE(b.Run().joined);
    }
    {  // a chain ending at an empty cell
        FloodBoard b;
        b.Piece(TubeType::LINE1, {2, 5}, 0);
        b.Stations({0, 5}, {4, 5});
        EXPECT_FALSE(b.Run().joined);
    }
    {  // a missing finish stops the flood where it reaches for it
        FloodBoard b;
        b.input.AddOwner(OwnerKind::Station);
        b.input.SetStart(b.input.AddEnd(Place(StationShape(0), {0, 5}).Ends()[0]));
        const RouteResult& r = b.Run();
        EXPECT_FALSE(r.joined);
        EXPECT_TRUE(r.missingFinish);
    }
}

TEST(RulesRoute, APortalLeadsOutOfTheOtherAndALonePortalLeadsNowhere) {
    {
        FloodBoard b;
        const std::int16_t a = b.Portal({2, 5}, 3);  // track end facing left, to the start
        const std::int16_t q = b.Portal({6, 2}, 1);  // track end facing right
        b.Stations({0, 5}, {7, 2});
        const RouteResult& r = b.Run();
        EXPECT_TRUE(r.solved);
        EXPECT_EQ(r.water[a], 1);
        EXPECT_EQ(r.water[q], 1);
        // a's link leads to q's link
        const std::int16_t aLink = b.input.Owners()[a].link;
        EXPECT_EQ(r.next[aLink], b.input.Owners()[q].link);
    }
    {
        FloodBoard b;
        b.Portal({2, 5}, 3);
        b.Stations({0, 5}, {7, 2});
        const RouteResult& r = b.Run();
        EXPECT_FALSE(r.joined);
        EXPECT_FALSE(r.solved);
    }
}

TEST(RulesRoute, AStartFacingTheFinishIsSolvedWithoutPieces) {
    FloodBoard b;
    b.Stations({0, 5}, {2, 5});
    EXPECT_TRUE(b.Run().solved);
}

TEST(RulesRoute, TheFirstPieceOfTheListWinsWhenTwoFaceTheRoute) {
    // Two pieces stacked on one cell (a bridge on a river lets another piece lie over it).
    FloodBoard b;
    const std::int16_t first = b.Piece(TubeType::BRIDGE, {2, 5}, 0);
    const std::int16_t second = b.Piece(TubeType::LINE1, {2, 5}, 0);
    b.Stations({0, 5}, {3, 5});
    const RouteResult& r = b.Run();
    EXPECT_TRUE(r.joined);
    EXPECT_EQ(r.water[first], 1);
    EXPECT_EQ(r.water[second], 0);
    EXPECT_FALSE(r.solved);
}

}  // namespace
}  // namespace game::rules
