/*
 * Drives train controllers along short hand-made routes and checks where they stand, when they
 * change path and when the level completes. The fixture builds each path as a scene object,
 * creates all members, then starts them from front to back over one shared route and advances the
 * scene frame by frame. The fake game state both gates the drive, by the phase it reports, and
 * counts the finish. The later tests compare whole drives at two speed factors and check how
 * stored factors and a path without length are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/scene/transform.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/path/path_creator.hpp"
#include "game/train/train_controller.hpp"
#include "game/train/train_speed.hpp"
#include "train_test_rig.hpp"

namespace game {
namespace {

using train_testing::FakeGameState;
using train_testing::SceneRig;

struct TrainMovementTest : ::testing::Test {
    SceneRig rig;
    FakeGameState state;

    PathCreator& MakePath(std::vector<engine::Vec2> points) {
        engine::GameObject& carrier = rig.scene().CreateObject("pathPrefab");
        PathCreator& path = carrier.AddComponent<PathCreator>();
        path.SetPoints(points);
        return path;
    }
    // An engine and `wagons` wagons, started on the given route.
    std::vector<TrainController*> MakeTrain(int wagons, std::vector<PathCreator*> route,
                                            const TrainSpeed* speed = nullptr) {
        std::vector<TrainController*> members;
        for (int k = 0; k <= wagons; ++k) {
            engine::GameObject& object = rig.scene().CreateObject(k == 0 ? "Train" : "Vagon");
            TrainController& train =
                object.AddComponent<TrainController>(k == 0 ? TrainType::SIMPLE : TrainType::VAGON);
            train.SetGameController(&state);
            train.SetSpeedChoice(speed);
            members.push_back(&train);
        }
        // Each member is given the same shared pointer, so a change one makes to the route is seen
        // by the rest; the end-of-route test relies on this when it expects one emptied list.
        auto paths = std::make_shared<TrainPaths>();
        for (PathCreator* path : route) {
            paths->emplace_back(*path);
        }
        // Run takes a pointer to the member behind, so the whole train must exist before the first
        // call. With two wagons the followers passed are members[1], members[2] and null, and the
        // null marks the tail.
        for (std::size_t k = 0; k < members.size(); ++k) {
            members[k]->Run(paths, static_cast<std::int32_t>(k),
                            k + 1 < members.size() ? members[k + 1] : nullptr);
        }
        return members;
    }
    static float X(const TrainController* train) { return train->transform().position().x; }
};

TEST_F(TrainMovementTest, WagonsKeepOneCellApartAndLaterOnesWaitOnTheFirstPoint) {
    PathCreator& path = MakePath({{0.0f, 0.0f}, {10.0f, 0.0f}});
    const auto train = MakeTrain(4, {&path});
    rig.Frame(0.0f);  // no time passes: the places Run gave
    EXPECT_NEAR(X(train[0]), 1.25f, 1e-3f);
    EXPECT_NEAR(X(train[1]), 0.25f, 1e-3f);
    // Wagon k starts k cells behind the engine's 1.25. Wagon 2 would stand at -0.75, before the
    // path begins, so it is held at 0.
    for (int k = 2; k <= 4; ++k) {
        EXPECT_NEAR(X(train[k]), 0.0f, 1e-4f) << "wagon " << k;
    }
    rig.Frame(0.5f);  // 4.5 cells a second
    // Half a second adds 2.25 cells. Wagon 3 goes from -1.75 to 0.5 and has left the first point;
    // wagon 4 goes from -2.75 to -0.5 and still waits there.
    EXPECT_NEAR(X(train[0]), 3.5f, 1e-3f);
    EXPECT_NEAR(X(train[3]), 0.5f, 1e-3f);
    EXPECT_NEAR(X(train[4]), 0.0f, 1e-4f);
}

TEST_F(TrainMovementTest, ReachingTheEndCompletesTheLevelOnceAndStopsEveryMember) {
    PathCreator& path = MakePath({{0.0f, 0.0f}, {10.0f, 0.0f}});
    const auto train = MakeTrain(2, {&path});
    const float dt = 1.0f / 60.0f;
    int frames = 0;
    // The cap of 600 frames, ten seconds, ends the loop if no completion comes, so the assertion
    // after it fails instead of the test hanging.
    while (state.completions == 0 && frames < 600) {
        rig.Frame(dt);
        ++frames;
    }
    ASSERT_EQ(state.completions, 1);
    // From 1.25 past 10 - 0.1 at 4.5 cells a second: about 1.92 seconds.
    EXPECT_NEAR(static_cast<float>(frames) * dt, (9.9f - 1.25f) / 4.5f, 2.0f * dt);
    EXPECT_EQ(state.state, GameStates::LevelComplete);
    EXPECT_TRUE(train[0]->Paths()->empty());
    // Half a second more would carry a moving wagon 2.25 cells, so an unchanged x shows that the
    // tail stopped along with the engine.
    const float stoppedAt = X(train[2]);
    rig.Frame(0.5f);
    EXPECT_EQ(state.completions, 1);
    EXPECT_FLOAT_EQ(X(train[2]), stoppedAt);
    EXPECT_EQ(train[0]->CurrentPath(), -1);
    for (const TrainController* member : train) {
        EXPECT_EQ(member->Paths(), train[0]->Paths()) << "one route, shared";
    }
}

TEST_F(TrainMovementTest, OutsideGoTrainTheTrainStopsAtTheEndAndNeverCompletes) {
    state.state = GameStates::LevelStart;
    PathCreator& path = MakePath({{0.0f, 0.0f}, {3.0f, 0.0f}});
    const auto train = MakeTrain(0, {&path});
    // Two seconds are ample, as the 1.75 cells from 1.25 to 3 take about 0.4. The train then rests
    // on 3.0 itself, not 0.1 short of it where the finish would be taken in GoTrain.
    for (int i = 0; i < 120; ++i) {
        rig.Frame();
    }
    EXPECT_EQ(state.writes, 0);
    EXPECT_NEAR(X(train[0]), 3.0f, 1e-3f);  // held at the last point
    EXPECT_EQ(train[0]->CurrentPath(), 0);
}

TEST_F(TrainMovementTest, APortalJumpMovesEveryMemberToTheNextPathInTheSameFrame) {
    PathCreator& before = MakePath({{0.0f, 0.0f}, {4.0f, 0.0f}});
    PathCreator& after = MakePath({{0.0f, 8.0f}, {6.0f, 8.0f}});
    const auto train = MakeTrain(2, {&before, &after});
    // Stops on the very frame in which the engine changes path, so the checks below would catch a
    // wagon that follows one frame late.
    while (train[0]->CurrentPath() == 0) {
        rig.Frame();
    }
    for (const TrainController* member : train) {
        EXPECT_EQ(member->CurrentPath(), 1);
        EXPECT_FLOAT_EQ(member->DistanceTraveled(), 0.0f);
    }
    rig.Frame();
    for (const TrainController* member : train) {
        EXPECT_NEAR(member->transform().position().y, 8.0f, 1e-3f);
    }
    EXPECT_NEAR(X(train[2]), 0.0f, 1e-3f);  // wagons wait on the exit's first point
    EXPECT_EQ(state.completions, 0);
}

TEST_F(TrainMovementTest, TheTrainTurnsWithThePath) {
    PathCreator& path = MakePath({{0.0f, 0.0f}, {0.0f, 6.0f}});
    const auto train = MakeTrain(0, {&path});
    rig.Frame();
    EXPECT_NEAR(train[0]->transform().rotation(), 90.0f, 0.5f);
}

// Every pose the engine takes on a route through a portal, frame by frame at 60 frames a
// second, with the player's speed choice; and how many frames the drive took.
struct Drive {
    std::vector<engine::Vec2> poses;
    // The route itself, every hundredth of a cell.
    std::vector<engine::Vec2> route;
    int frames = 0;
    int completions = 0;
};

Drive DriveThroughAPortal(std::int32_t factor) {
    SceneRig rig;
    FakeGameState state;
    engine::PreferenceStore prefs = engine::PreferenceStore::InMemory();
    prefs.SetInt(TrainSpeed::TRAIN_SPEED_KEY, factor);
    const TrainSpeed speed(prefs);
    std::vector<PathCreator*> route;
    for (const auto& points : std::vector<std::vector<engine::Vec2>>{
             {{0.0f, 0.0f}, {3.0f, 0.0f}, {4.0f, 2.0f}}, {{0.0f, 8.0f}, {6.0f, 8.0f}}}) {
        engine::GameObject& carrier = rig.scene().CreateObject("pathPrefab");
        PathCreator& path = carrier.AddComponent<PathCreator>();
        path.SetPoints(points);
        route.push_back(&path);
    }
    TrainController& engine =
        rig.scene().CreateObject("Train").AddComponent<TrainController>(TrainType::SIMPLE);
    engine.SetGameController(&state);
    engine.SetSpeedChoice(&speed);
    auto paths = std::make_shared<TrainPaths>();
    for (PathCreator* path : route) {
        paths->emplace_back(*path);
    }
    engine.Run(paths, 0, nullptr);
    Drive drive;
    for (PathCreator* path : route) {
        // With samples 0.01 apart, a place on the route lies about 0.005 or less from the nearest
        // one, which leaves room under the 0.01 limit the test compares against.
        for (float d = 0.0f; d <= path->Length(); d += 0.01f) {
            const engine::Vec3 p = path->PointAtDistance(d);
            drive.route.push_back({p.x, p.y});
        }
    }
    while (state.completions == 0 && drive.frames < 2000) {
        rig.Frame();
        ++drive.frames;
        const engine::Vec3 p = engine.transform().position();
        drive.poses.push_back({p.x, p.y});
    }
    drive.completions = state.completions;
    return drive;
}

TEST(TrainSpeedTest, AFasterTrainTakesTheSameRouteInAQuarterOfTheTime) {
    const Drive slow = DriveThroughAPortal(1);
    const Drive fast = DriveThroughAPortal(4);
    ASSERT_EQ(slow.completions, 1);
    ASSERT_EQ(fast.completions, 1);
    // Each jump and the end may each be found up to a frame later than a quarter of the time.
    EXPECT_NEAR(static_cast<double>(fast.frames), slow.frames / 4.0, 3.0);
    // Every place either train stands on lies on the route.
    for (const engine::Vec2 p : fast.poses) {
        float nearest = 1e9f;
        for (const engine::Vec2 q : slow.route) {
            nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
        }
        EXPECT_LT(nearest, 0.01f) << "at " << p.x << ", " << p.y;
    }
    // At factor 4 a frame covers 4 * 4.5 / 60 = 0.3 cells, against 0.075 at factor 1, so the last
    // places may differ by almost 0.3 along x. The exit path is level, so y must agree closely.
    EXPECT_NEAR(fast.poses.back().x, slow.poses.back().x, 0.35f);
    EXPECT_NEAR(fast.poses.back().y, slow.poses.back().y, 1e-3f);
}

TEST(TrainSpeedTest, TheChoiceGoesRoundAndAnythingElseReadsAsOne) {
    engine::PreferenceStore prefs = engine::PreferenceStore::InMemory();
    TrainSpeed speed(prefs);
    EXPECT_EQ(speed.Factor(), 1);
    EXPECT_EQ(speed.Label(), "1\u00d7");
    // The choices run 1, 2, 4 and back to 1, and each step must reach the store at once.
    for (const std::int32_t expected : {2, 4, 1, 2}) {
        speed.Next();
        EXPECT_EQ(speed.Factor(), expected);
        EXPECT_EQ(prefs.GetInt(TrainSpeed::TRAIN_SPEED_KEY), expected);
    }
    // The values are put straight into the store while the same object stays in use, so Factor has
    // to look at the store again on each call rather than remember its last choice.
    for (const std::int32_t spoiled : {0, 3, -4, 8, 1000}) {
        prefs.SetInt(TrainSpeed::TRAIN_SPEED_KEY, spoiled);
        EXPECT_EQ(speed.Factor(), 1) << spoiled;
    }
    speed.Next();  // from a spoiled value the next choice is 2
    EXPECT_EQ(prefs.GetInt(TrainSpeed::TRAIN_SPEED_KEY), 2);
}

TEST(PathCreatorTest, AStretchOfOnePointHasNoLengthAndStandsOnIt) {
    SceneRig rig;
    PathCreator& path = rig.scene().CreateObject("pathPrefab").AddComponent<PathCreator>();
    // Two equal points give no curve, so bezierPath is null, and a distance of 5 on a path of
    // length 0 still yields the point.
    path.SetPoints({{2.0f, 3.0f}, {2.0f, 3.0f}});
    EXPECT_EQ(path.bezierPath(), nullptr);
    EXPECT_FLOAT_EQ(path.Length(), 0.0f);
    EXPECT_FLOAT_EQ(path.PointAtDistance(5.0f).x, 2.0f);
    EXPECT_FLOAT_EQ(path.PointAtDistance(5.0f).y, 3.0f);
}

}  // namespace
}  // namespace game
