/*
 * Checks when two connector ends join and what a join changes: the link between them, their step
 * numbers and the water mark of the owner. Loose ends without an owner test the geometry alone,
 * while ends taken from pieces and portals add the effects of ownership and rotation.
 */
#include <gtest/gtest.h>

#include "game/base/process_counters.hpp"
#include "game/portal/portal_controller.hpp"
#include "game/portal/portal_prefabs.hpp"
#include "game/tube/connector_controller.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_prefabs.hpp"
#include "tube_test_scene.hpp"

namespace game {
namespace {

using testing::TubeTestScene;

ConnectorController& LooseEnd(TubeTestScene& s, Vector2Int cell, Direction direction) {
    engine::GameObject& object = s.runtime.scene().CreateObject("End");
    object.transform().SetPosition({static_cast<float>(cell.x), static_cast<float>(cell.y), 0});
    auto& end = object.AddComponent<ConnectorController>();
    end.direction = direction;
    return end;
}

TEST(TubeConnector, EndsJoinOnlyWhenFacingAcrossACellSide) {
    struct Case {
        Vector2Int bCell;
        Direction bDirection;
        bool joins;
    };
    // Against an end in (2, 3) facing RIGHT, only the neighbour (3, 3) facing LEFT shares the side
    // at x = 2.5. The others fail in turn by being a cell too far, facing the same way, sharing
    // the cell, lying one row up, and being a portal link.
    for (const Case c :
         {Case{{3, 3}, Direction::LEFT, true}, Case{{4, 3}, Direction::LEFT, false},
          Case{{3, 3}, Direction::RIGHT, false}, Case{{2, 3}, Direction::LEFT, false},
          Case{{3, 4}, Direction::LEFT, false}, Case{{3, 3}, Direction::PORTAL, false}}) {
        TubeTestScene s;
        ConnectorController& a = LooseEnd(s, {2, 3}, Direction::RIGHT);
        ConnectorController& b = LooseEnd(s, c.bCell, c.bDirection);
        EXPECT_EQ(b.TryConnect(a), c.joins) << c.bCell.ToString();
        EXPECT_EQ(a.IsConnected(), c.joins);
        EXPECT_EQ(b.GetConnected(), c.joins ? &a : nullptr);
    }
}

TEST(TubeConnector, AJoinNumbersBothEndsFromTheSharedCounterAndMarksWater) {
    TubeTestScene s;
    auto& piece = s.Make<TubeController>(MakePiecePrefab(TubeType::LINE1), {3, 3, -1});
    ConnectorController& routeEnd = LooseEnd(s, {2, 3}, Direction::RIGHT);
    ConnectorController& reached = *piece.Connectors()[0];
    // The counter belongs to the whole process and other tests advance it too, so numbers are
    // compared with its value before the join and not with fixed ones.
    const std::int32_t before = ProcessCounters::Process().LastStepNumber();

    // The argument is the end the route comes from. It takes the lower number and its next becomes
    // the piece, while the end being called takes the higher one and has no next yet.
    ASSERT_TRUE(reached.TryConnect(routeEnd));
    EXPECT_EQ(routeEnd.pathStepNumber, before + 1);
    EXPECT_EQ(reached.pathStepNumber, before + 2);
    EXPECT_EQ(ProcessCounters::Process().LastStepNumber(), before + 2);
    EXPECT_EQ(routeEnd.GetNext(), &piece.gameObject());
    EXPECT_EQ(reached.GetNext(), nullptr);
    EXPECT_TRUE(piece.HasWater());
    EXPECT_EQ(piece.GetFreeConnecter().size(), 1u);

    piece.Clear();
    EXPECT_FALSE(piece.HasWater());
    EXPECT_FALSE(routeEnd.IsConnected() && reached.IsConnected());
    EXPECT_EQ(reached.pathStepNumber, before + 2);  // numbers stay
}

TEST(TubeConnector, EffectiveDirectionFollowsTheOwnersTurn) {
    TubeTestScene s;
    auto& corner = s.Make<TubeController>(MakePiecePrefab(TubeType::ANGEL), {3, 3, -1});
    corner.SetRotate(1);
    // One turn is a quarter counterclockwise, DOWN to RIGHT and LEFT to DOWN. A PORTAL end keeps
    // its direction however its owner turns.
    EXPECT_EQ(corner.Connectors()[1]->GetDirection(), Direction::RIGHT);  // DOWN turned once
    EXPECT_EQ(corner.Connectors()[0]->GetDirection(), Direction::DOWN);   // LEFT turned once

    auto& portal = s.Make<PortalController>(MakePortalPrefab(), {6, 6, -1.5f});
    portal.SetRotate(1);
    EXPECT_EQ(portal.TubeConnector()->GetDirection(), Direction::RIGHT);
    EXPECT_EQ(portal.PortalConnector()->GetDirection(), Direction::PORTAL);

    ConnectorController& orphan = LooseEnd(s, {0, 0}, Direction::UP);
    EXPECT_EQ(orphan.GetDirection(), Direction::UP);
    EXPECT_FALSE(orphan.IsPortal());
    EXPECT_EQ(orphan.GetParentTube(), nullptr);
}

TEST(TubeConnector, PortalLinksJoinAtAnyDistance) {
    TubeTestScene s;
    auto& a = s.Make<PortalController>(MakePortalPrefab(), {1, 1, -1.5f});
    auto& b = s.Make<PortalController>(MakePortalPrefab(), {7, 10, -1.5f});
    // The cells (1, 1) and (7, 10) are far apart, yet the links join. The end passed in belongs to
    // the portal entered first, so it alone is the start portal.
    ASSERT_TRUE(b.PortalConnector()->TryConnect(*a.PortalConnector()));
    EXPECT_TRUE(b.HasWater());
    EXPECT_TRUE(a.PortalConnector()->IsStartPortal());
    EXPECT_FALSE(b.PortalConnector()->IsStartPortal());
    EXPECT_FALSE(a.TubeConnector()->TryConnect(*b.PortalConnector()));
}

}  // namespace
}  // namespace game
