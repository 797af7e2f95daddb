/*
 * Checks how the object managers of the game scene turn lists of level entries into scene objects,
 * and what these leave on the map. A test sets developer mode if it needs it, builds the scene,
 * takes a manager from it and hands it a list through Reload. The results are read back from
 * Objects() and from the weights of the map service, which the managers share. Objects leave a
 * list through a later Reload, through Remove, or by being destroyed in the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/log/log.hpp"
#include "engine/render/renderers.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "flow_fixture.hpp"
#include "game/editor/removable.hpp"
#include "game/map/game_map_service.hpp"
#include "game/plane/plane_manager.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/river/river_manager.hpp"
#include "game/stone/stone_manager.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_manager.hpp"

namespace {

using flow_test::GameSceneTest;
using game::InventoryDto;
using game::MapBusyWeight;
using game::TubeProjectionType;
using game::TubeType;

class ManagersTest : public GameSceneTest {
  protected:
    // The four pieces differ in projection, so a filter by projection shows in the count. The
    // tests rely on the order: SIMPLE, STATIC, HINT, DECORATE at indexes 0 to 3.
    std::vector<InventoryDto> MixedPieces() {
        return {InventoryDto(TubeType::LINE1, {1, 1}, 0, TubeProjectionType::SIMPLE),
                InventoryDto(TubeType::LINE2, {3, 3}, 1, TubeProjectionType::STATIC),
                InventoryDto(TubeType::ANGEL, {5, 5}, 0, TubeProjectionType::HINT),
                InventoryDto(TubeType::BRIDGE, {7, 7}, 0, TubeProjectionType::DECORATE)};
    }
};

TEST_F(ManagersTest, PlayModeLaysOnlyTheLevelsOwnPieces) {
    Build();
    auto& tubes = Get<game::TubeManager>();
    tubes.Reload(MixedPieces());
    // Play mode passes over the SIMPLE and HINT entries, so of the four only LINE2 (STATIC) and
    // BRIDGE (DECORATE) are laid. The size is asserted because the next lines index the list.
    ASSERT_EQ(tubes.Objects().size(), 2u);
    EXPECT_EQ(tubes.Objects()[0]->GetTubeType(), TubeType::LINE2);
    EXPECT_EQ(tubes.Objects()[1]->GetTubeType(), TubeType::BRIDGE);
    // Play mode: only pieces can be taken off, and they go back to the inventory.
    EXPECT_NE(tubes.Objects()[0]->gameObject().GetComponent<game::Removable>(), nullptr);

    // The lone SIMPLE piece is passed over and the two laid before are gone too: Reload replaces
    // the list even when it lays nothing new, and does so without a frame running.
    tubes.Reload({MixedPieces()[0]});
    EXPECT_TRUE(tubes.Objects().empty());
}

TEST_F(ManagersTest, DeveloperModeLaysEveryPiece) {
    setting_.isDebug = true;
    Build();
    auto& tubes = Get<game::TubeManager>();
    tubes.Reload(MixedPieces());
    ASSERT_EQ(tubes.Objects().size(), 4u);
    EXPECT_EQ(tubes.Objects()[2]->Projection(), TubeProjectionType::HINT);
}

TEST_F(ManagersTest, StationsAreStartThenFinish) {
    Build();
    auto& stations = Get<game::StationManager>();
    EXPECT_FALSE(stations.IsExist());
    EXPECT_THROW(stations.GetStartStation(), engine::IndexError);

    stations.Reload({game::StationDto(game::StationType::SIMPLE, {1, 5}, 0)});
    EXPECT_TRUE(stations.IsExist());
    EXPECT_EQ(stations.GetStartStation().GetVector().xy(), (game::Vector2Int{1, 5}));
    // One station is enough for IsExist but not for a finish, so a true IsExist does not mean that
    // GetFinishStation can be called.
    EXPECT_THROW(stations.GetFinishStation(), engine::IndexError);

    stations.Reload({game::StationDto(game::StationType::SIMPLE, {1, 5}, 0),
                     game::StationDto(game::StationType::SIMPLE, {6, 2}, 0)});
    // Both entries are SIMPLE, so it is the place in the list that makes the second one the
    // finish.
    EXPECT_EQ(stations.GetFinishStation().GetVector().xy(), (game::Vector2Int{6, 2}));
    // Stations mark their own cells when they become active, not on load.
    EXPECT_EQ(Get<game::GameMapService>().GetWeight(6, 2), MapBusyWeight::FREE);
}

TEST_F(ManagersTest, ReloadReplacesTheOldObjectsAndMarksTheirCells) {
    Build();
    auto& stones = Get<game::StoneManager>();
    stones.Reload({game::StonesDto(game::StoneType::ROCK, {2, 2}),
                   game::StonesDto(game::StoneType::TREE, {3, 2})});
    const engine::Ref<game::StoneController> old = stones.Objects()[0];
    EXPECT_EQ(Get<game::GameMapService>().GetWeight(2, 2), MapBusyWeight::BUSY);

    // The map is cleared before the new stones load. In the other order the clearing would wipe
    // the mark that the new stone puts on (4, 4).
    Get<game::GameMapService>().Reload();
    stones.Reload({game::StonesDto(game::StoneType::STONE, {4, 4})});
    // Replaced objects go at the end of the frame, so one has to run before the old Ref is asked
    // whether its stone lives.
    Frames(1);

    EXPECT_FALSE(old.IsAlive());
    ASSERT_EQ(stones.Objects().size(), 1u);
    EXPECT_EQ(stones.Objects()[0]->GetStoneType(), game::StoneType::STONE);
    EXPECT_EQ(Get<game::GameMapService>().GetWeight(4, 4), MapBusyWeight::BUSY);
    EXPECT_EQ(Get<game::GameMapService>().GetWeight(2, 2), MapBusyWeight::FREE);
}

TEST_F(ManagersTest, RiverTilesMarkRiverAndPortalsBusy) {
    Build();
    Get<game::RiverManager>().Reload({game::RiverDto(game::RiverType::ANGEL, {3, 7}, 1)});
    Get<game::PortalManager>().Reload({game::PortalDto({5, 7}, 2)});
    EXPECT_EQ(Get<game::GameMapService>().GetWeight(3, 7), MapBusyWeight::RIVER);
    EXPECT_EQ(Get<game::GameMapService>().GetWeight(5, 7), MapBusyWeight::BUSY);
    EXPECT_EQ(Get<game::RiverManager>().Objects()[0]->Rotate(), 1);
    const auto* portal = Get<game::PortalManager>().Objects()[0];
    EXPECT_EQ(portal->Rotate(), 2);
    EXPECT_FLOAT_EQ(portal->transform().position().z, -1.5f);
}

// Portals pair up in level order; both of a pair show one mark, the next pair another, and
// the start and finish stations carry their own signs.
TEST_F(ManagersTest, PortalPairsShareAMarkAndStationsShowTheirRole) {
    Build();
    Get<game::PortalManager>().Reload({game::PortalDto({1, 1}, 0), game::PortalDto({7, 1}, 0),
                                       game::PortalDto({1, 9}, 0), game::PortalDto({7, 9}, 0)});
    const auto& portals = Get<game::PortalManager>().Objects();
    ASSERT_EQ(portals.size(), 4u);
    const auto mark = [&](std::size_t i) { return portals[i]->_pairMark->sprite; };
    EXPECT_EQ(mark(0), mark(1));
    EXPECT_EQ(mark(2), mark(3));
    EXPECT_NE(mark(0), mark(2));

    Get<game::StationManager>().Reload({game::StationDto(game::StationType::SIMPLE, {0, 2}, 0),
                                        game::StationDto(game::StationType::SIMPLE, {5, 7}, 1)});
    const auto& stations = Get<game::StationManager>().Objects();
    ASSERT_EQ(stations.size(), 2u);
    // A station has both signs, and its place in the list decides which one is active: index 0
    // shows the start, index 1 the finish.
    EXPECT_TRUE(stations[0]->startSign->activeSelf());
    EXPECT_FALSE(stations[0]->finishSign->activeSelf());
    EXPECT_FALSE(stations[1]->startSign->activeSelf());
    EXPECT_TRUE(stations[1]->finishSign->activeSelf());
}

TEST_F(ManagersTest, AKindWithoutATemplateStopsTheLoadAtThatEntry) {
    // The mode matters to the count at the end: in play mode the SIMPLE piece in front of the NONE
    // entry would be passed over, and nothing would be laid.
    setting_.isDebug = true;
    Build();
    auto& tubes = Get<game::TubeManager>();
    std::vector<InventoryDto> list = MixedPieces();
    list.insert(list.begin() + 1,
                InventoryDto(TubeType::NONE, {0, 0}, 0, TubeProjectionType::STATIC));
    try {
        tubes.Reload(list);
        FAIL() << "NONE has no template";
    } catch (const engine::ArgumentOutOfRange& e) {
        EXPECT_EQ(e.ParamName(), "tuneType");
    }
    // LINE1 was laid before the throw and stays, while the three entries after NONE are not
    // reached. A failed Reload therefore leaves a partly filled list.
    EXPECT_EQ(tubes.Objects().size(), 1u);
}

TEST_F(ManagersTest, CreateDebugOnlyInDeveloperMode) {
    Build();
    try {
        Get<game::StoneManager>().CreateDebug(game::StoneType::ROCK);
        FAIL() << "play mode";
    } catch (const engine::InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Unsupport");
    }
    EXPECT_THROW(Get<game::PortalManager>().CreateDebug(), engine::InvalidOperation);
    EXPECT_THROW(Get<game::StationManager>().CreateDebug(), engine::InvalidOperation);
    EXPECT_THROW(Get<game::RiverManager>().CreateDebug(game::RiverType::ONE),
                 engine::InvalidOperation);
    EXPECT_TRUE(Get<game::StoneManager>().Objects().empty());

    // The play mode scene is dropped before the flag changes and Build runs again, so the managers
    // below come from a scene made in developer mode.
    scene_.reset();
    setting_.isDebug = true;
    Build();
    auto& stones = Get<game::StoneManager>();
    stones.Reload({game::StonesDto(game::StoneType::ROCK, {5, 0})});
    // The new stone goes to (5, 0) although the ROCK loaded just above already stands there:
    // CreateDebug does not refuse a taken cell. Both stay in the list, which grows from 1 to 2.
    game::StoneController& made = stones.CreateDebug(game::StoneType::TREE);
    EXPECT_EQ(made.GetStoneType(), game::StoneType::TREE);
    EXPECT_FLOAT_EQ(made.transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(made.transform().position().y, 0.0f);
    EXPECT_EQ(stones.Objects().size(), 2u);
    EXPECT_NE(made.gameObject().GetComponent<game::Removable>(), nullptr);
}

TEST_F(ManagersTest, RemoveTakesTheObjectOffTheList) {
    setting_.isDebug = true;
    Build();
    auto& stones = Get<game::StoneManager>();
    stones.Reload({game::StonesDto(game::StoneType::ROCK, {1, 1}),
                   game::StonesDto(game::StoneType::TREE, {2, 1})});
    game::StoneController* tree = stones.Objects()[1];

    // Remove is given the component, not the controller, and finds the manager's own entry from
    // it. The entry is off the list at once, before a frame runs.
    stones.Remove(*tree->gameObject().GetComponent<game::Removable>());
    EXPECT_EQ(stones.Objects().size(), 1u);
    EXPECT_TRUE(engine::Log::Contains("remove TreePrefab(Clone)"));

    // A removal component of another manager's object only logs.
    Get<game::PortalManager>().Reload({game::PortalDto({4, 4}, 0)});
    auto* portal = Get<game::PortalManager>().Objects()[0];
    stones.Remove(*portal->gameObject().GetComponent<game::Removable>());
    EXPECT_EQ(stones.Objects().size(), 1u);
    EXPECT_EQ(Get<game::PortalManager>().Objects().size(), 1u);
}

TEST_F(ManagersTest, AnObjectDestroyedElsewhereLeavesTheList) {
    Build();
    auto& stones = Get<game::StoneManager>();
    stones.Reload({game::StonesDto(game::StoneType::ROCK, {1, 1})});
    // The object is destroyed through the scene without telling the manager. After one frame the
    // list must have dropped it, or it would hold an entry for a dead object.
    scene().Destroy(stones.Objects()[0]->gameObject());
    Frames(1);
    EXPECT_TRUE(stones.Objects().empty());
}

TEST_F(ManagersTest, OneBackgroundPlane) {
    Build();
    auto& planes = Get<game::PlaneManager>();
    EXPECT_EQ(planes.Plane(), nullptr);
    planes.CreateIfNotExist();
    game::PlaneController* first = planes.Plane();
    ASSERT_NE(first, nullptr);
    planes.CreateIfNotExist();
    EXPECT_EQ(planes.Plane(), first);
    EXPECT_EQ(first->transform().position(), (engine::Vec3{4.0f, 4.0f, 7.0f}));
    EXPECT_EQ(first->gameObject().parent(), scene().Find("Planes"));

    planes.Clear();
    Frames(1);
    EXPECT_EQ(planes.Plane(), nullptr);
    planes.CreateIfNotExist();
    EXPECT_NE(planes.Plane(), nullptr);
}

}  // namespace
