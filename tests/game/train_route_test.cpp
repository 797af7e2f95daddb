/*
 * Checks how a train is loaded and how its route is turned into point lists, with the managers
 * resolved from a dependency container as parts of one object graph. The fixture binds settings,
 * prefabs, preferences, a fake game state, the map and the factories for trains and paths. Tests
 * that need stations, tubes or portals add those bindings themselves, before resolving the manager
 * that uses them. The remaining tests pin down how a stored wagon count is limited when read,
 * written or raised.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/base/create_param.hpp"
#include "game/base/player_prefs_utils.hpp"
#include "game/map/game_map_service.hpp"
#include "game/path/path_factory.hpp"
#include "game/path/path_prefab.hpp"
#include "game/portal/portal_controller.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/settings/game_setting.hpp"
#include "game/settings/prefab_settings.hpp"
#include "game/train/train_manager.hpp"
#include "game/train/train_prefabs.hpp"
#include "game/train/wagon_count_pref.hpp"
#include "game/tube/connector_controller.hpp"
#include "game/tube/station_controller.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"
#include "train_test_rig.hpp"

namespace game {
namespace {

struct TrainRouteTest : ::testing::Test {
    train_testing::SceneRig rig;
    train_testing::FakeGameState state;
    GameSetting setting;
    PrefabSettings prefabs;
    engine::PreferenceStore prefs = engine::PreferenceStore::InMemory();
    // Declared after the objects bound into it, so it is destroyed before them and does not
    // outlive anything it refers to.
    engine::Container container;

    void SetUp() override {
        prefabs.TrainPrefab = MakeTrainPrefab();
        prefabs.VagonPrefab = MakeVagonPrefab();
        prefabs.pathPrefab = MakePathPrefab();
        // The train and path factories look these parents up by name, so they must be in the scene
        // before the first train or path is made.
        rig.scene().CreateObject("Trains");
        rig.scene().CreateObject("Paths");
        container.BindInstance(setting);
        container.BindInstance(prefabs);
        container.BindInstance(prefs);
        container.BindInstance<GameStateHolder>(state);
        container.BindSingle<GameMapService>([this](engine::Container& c) {
            return std::make_unique<GameMapService>(c.Resolve<GameSetting>(), rig.runtime.random());
        });
        container.BindSingle<TrainManager>();
        container.BindFactory<TrainController::Factory>(
            [this](engine::Container& c, const TrainCreateParam& param) -> TrainController& {
                // The prefab comes from the parameter, so this one factory makes engines and
                // wagons alike. The cell is copied to the transform unchecked, which lets a wagon
                // stand at a negative x.
                auto& train = c.InstantiateComponent<TrainController>(rig.scene(), param.Prefab(),
                                                                      rig.scene().Find("Trains"));
                train.transform().SetPosition({static_cast<float>(param.Position().x),
                                               static_cast<float>(param.Position().y), 0.0f});
                return train;
            });
        container.BindFactory<PathFactory>(
            [this](engine::Container& c, const PathParam& param) -> PathCreator& {
                auto& path = c.InstantiateComponent<PathCreator>(rig.scene(), prefabs.pathPrefab,
                                                                 rig.scene().Find("Paths"));
                path.SetPoints(param.Points());
                return path;
            });
    }

    // A connector at a cell facing a side, with a step number; optionally owned by a portal.
    ConnectorController& Connector(Vector2Int cell, Direction direction, std::int32_t step,
                                   engine::GameObject* owner = nullptr) {
        engine::GameObject& object = rig.scene().CreateObject("PointConnector", owner);
        // Cells map one to one to scene units, so a connector in cell (3, 2) sits at (3.0, 2.0),
        // the centre from which its route point is later moved out.
        object.transform().SetPosition(
            {static_cast<float>(cell.x), static_cast<float>(cell.y), 0.0f});
        auto& connector = object.AddComponent<ConnectorController>();
        connector.direction = direction;
        connector.pathStepNumber = step;
        connector.parent = owner;
        return connector;
    }
    engine::GameObject& Portal(const char* name) {
        engine::GameObject& portal = rig.scene().CreateObject(name);
        portal.AddComponent<PortalController>();
        return portal;
    }
};

TEST_F(TrainRouteTest, PointsFollowTheStepNumbersAndAPortalJumpStartsANewPath) {
    engine::GameObject& entry = Portal("Entry");
    engine::GameObject& exit = Portal("Exit");
    ConnectorController& entryLink = Connector({3, 2}, Direction::PORTAL, 6, &entry);
    entryLink.next = &exit;  // the route jumped from here
    ConnectorController& exitLink = Connector({6, 8}, Direction::PORTAL, 8, &exit);
    // The list is shuffled and its step numbers 1, 2, 3, 6, 8, 9 have gaps, so the result must
    // depend on their order alone. The cut falls after step 6, the PORTAL end whose next is set.
    // Step 8 is PORTAL too but has no next, so it opens the second list without closing it.
    const std::vector<ConnectorController*> gathered{
        &Connector({6, 8}, Direction::UP, 9, &exit),  // leaves the exit portal
        &Connector({1, 2}, Direction::RIGHT, 1),      // the start connector
        &exitLink,
        &Connector({2, 2}, Direction::LEFT, 2),
        &entryLink,
        &Connector({2, 2}, Direction::RIGHT, 3),
    };
    const auto lists = TrainManager::BuildPointLists(gathered);
    // The sizes are asserted, not just expected, because the loops below index the lists by them.
    ASSERT_EQ(lists.size(), 2u);
    ASSERT_EQ(lists[0].size(), 4u);
    ASSERT_EQ(lists[1].size(), 2u);
    // Each point is its connector's cell moved a quarter cell out, give or take the jitter.
    const std::vector<engine::Vec2> expected0{
        {1.25f, 2.0f}, {1.75f, 2.0f}, {2.25f, 2.0f}, {3.0f, 2.0f}};
    const std::vector<engine::Vec2> expected1{{6.0f, 8.0f}, {6.0f, 8.25f}};
    for (std::size_t i = 0; i < expected0.size(); ++i) {
        EXPECT_NEAR(lists[0][i].x, expected0[i].x, 0.031f) << i;
        EXPECT_NEAR(lists[0][i].y, expected0[i].y, 0.031f) << i;
    }
    for (std::size_t i = 0; i < expected1.size(); ++i) {
        EXPECT_NEAR(lists[1][i].x, expected1[i].x, 0.031f) << i;
        EXPECT_NEAR(lists[1][i].y, expected1[i].y, 0.031f) << i;
    }
}

TEST_F(TrainRouteTest, WagonsBehindTheStationOffTheBoardDoNotStopTheLoad) {
    container.BindFactory<StationController::Factory>(
        [](engine::Container&, const TubeCreateParam&) -> StationController& {
            // Creating a station during the load would throw and so fail the test; loading a train
            // must not need one.
            throw engine::InvalidOperation("no stations in this test");
        });
    container.BindSingle<StationManager>();
    TrainManager& trains = container.Resolve<TrainManager>();
    // A start connector facing RIGHT from (1, 5) with three wagons: two stand off the board.
    trains.Reload({{TrainType::SIMPLE, {1, 5}},
                   {TrainType::VAGON, {0, 5}},
                   {TrainType::VAGON, {-1, 5}},
                   {TrainType::VAGON, {-2, 5}}});
    ASSERT_EQ(trains.Objects().size(), 4u);
    GameMapService& map = container.Resolve<GameMapService>();
    // The cells at x = 1 and x = 0 are on the board and become busy. The wagons at x = -1 and x =
    // -2 have no cell to claim, yet they stay in the list, in order and with their positions.
    EXPECT_EQ(map.GetWeight(1, 5), MapBusyWeight::BUSY);
    EXPECT_EQ(map.GetWeight(0, 5), MapBusyWeight::BUSY);
    EXPECT_EQ(trains.Objects()[0]->GetTrainType(), TrainType::SIMPLE);
    EXPECT_EQ(trains.Objects()[3]->GetTrainType(), TrainType::VAGON);
    EXPECT_EQ(trains.Objects()[3]->GetVector(), (Vector2Int{-2, 5}));
}

TEST_F(TrainRouteTest, WagonCountIsReadFromThePreferences) {
    prefs.SetInt(PlayerPrefsUtils::WAGON_COUNT, 3);
    EXPECT_EQ(container.Resolve<TrainManager>().WagonCount(), 3);
}

// A train is never longer than the board has cells: a stored count beyond that would make
// every level start slow (a million wagons) or impossible.
TEST(WagonCountPref, StoredCountsAreHeldToWhatTheBoardCarries) {
    constexpr std::int32_t kMax = WagonCountPref::kMax;
    // Pins the limit itself, so that a change of it shows up here and not only through the cases
    // below, which are written in terms of kMax.
    ASSERT_EQ(kMax, 108);
    const struct {
        std::int32_t stored;
        std::int32_t read;
    } cases[] = {{0, 0},          {3, 3},
                 {kMax, kMax},    {kMax + 1, kMax},
                 {1000000, kMax}, {2147483647, kMax},
                 {-1, 0},         {-2147483647 - 1, 0}};
    for (const auto& c : cases) {
        auto prefs = engine::PreferenceStore::InMemory();
        prefs.SetInt(PlayerPrefsUtils::WAGON_COUNT, c.stored);
        EXPECT_EQ(WagonCountPref::Read(prefs), c.read) << c.stored;
    }
    auto prefs = engine::PreferenceStore::InMemory();
    // An empty store counts as no wagons.
    EXPECT_EQ(WagonCountPref::Read(prefs), 0);
    // Write limits before it stores and returns what it stored: 113 becomes 108 and -3 becomes 0.
    // The sum is made in 64 bits, the width passed to Write.
    EXPECT_EQ(WagonCountPref::Write(prefs, std::int64_t{kMax} + 5), kMax);
    EXPECT_EQ(prefs.GetInt(PlayerPrefsUtils::WAGON_COUNT), kMax);
    EXPECT_EQ(WagonCountPref::Write(prefs, -3), 0);
    EXPECT_EQ(prefs.GetInt(PlayerPrefsUtils::WAGON_COUNT), 0);
}

TEST_F(TrainRouteTest, AHugeStoredWagonCountIsHeldAndTheLastWagonCannotBeExceeded) {
    prefs.SetInt(PlayerPrefsUtils::WAGON_COUNT, 2147483647);
    TrainManager& trains = container.Resolve<TrainManager>();
    EXPECT_EQ(trains.WagonCount(), WagonCountPref::kMax);
    // At the limit AddWagon must refuse and leave the preference alone. Reading limits the value
    // without writing it back, so the store still holds 2147483647 although the manager reports
    // 108.
    EXPECT_FALSE(trains.AddWagon());
    EXPECT_EQ(trains.WagonCount(), WagonCountPref::kMax);
    EXPECT_EQ(prefs.GetInt(PlayerPrefsUtils::WAGON_COUNT), 2147483647);  // nothing rewritten
}

TEST_F(TrainRouteTest, ThePathLeavesOutPortalsTheRouteDidNotReach) {
    // Portals with a track end and a link; the pieces and stations play no part here.
    container.BindFactory<PortalController::Factory>(
        [this](engine::Container&, const PortalCreateParam& param) -> PortalController& {
            engine::Scene::BuildScope scope(rig.scene());
            engine::GameObject& portal = rig.scene().CreateObject("PortalPrefab");
            portal.transform().SetPosition({static_cast<float>(param.Position().x),
                                            static_cast<float>(param.Position().y), 0.0f});
            // Both ends are attached before the controller component is added; the checks below
            // expect TubeConnector and PortalConnector to find them.
            Connector(param.Position(), Direction::DOWN, 0, &portal);
            Connector(param.Position(), Direction::PORTAL, 0, &portal);
            return portal.AddComponent<PortalController>();
        });
    container.BindFactory<TubeController::Factory>(
        [](engine::Container&, const TubeCreateParam&) -> TubeController& {
            // The tube and station managers are needed while connectors are collected, but they
            // stay empty here. A throwing factory exposes any attempt to fill them.
            throw engine::InvalidOperation("no pieces in this test");
        });
    container.BindFactory<StationController::Factory>(
        [](engine::Container&, const TubeCreateParam&) -> StationController& {
            throw engine::InvalidOperation("no stations in this test");
        });
    container.BindSingle<TubeManager>();
    container.BindSingle<PortalManager>();
    container.BindSingle<StationManager>();
    PortalManager& portals = container.Resolve<PortalManager>();
    PortalController& reached = portals.Create(PortalDto({2, 2}, 0));
    PortalController& stale = portals.Create(PortalDto({6, 6}, 0));
    // Water is the mark of a portal the route has reached. It is set by hand here, so the two
    // portals differ in nothing but this mark and their cells.
    reached.MarkWater();
    // The unreached portal must have a connector to leave out, otherwise its absence from the
    // result would prove nothing.
    ASSERT_NE(stale.TubeConnector(), nullptr);

    const std::vector<ConnectorController*> connectors =
        container.Resolve<TrainManager>().CollectConnectors();
    // Both ends carry step number 0, so the numbers cannot order them; the track end is expected
    // ahead of the link.
    EXPECT_EQ(connectors, (std::vector<ConnectorController*>{reached.TubeConnector(),
                                                             reached.PortalConnector()}));
}

}  // namespace
}  // namespace game
