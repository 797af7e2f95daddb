/*
 * Drives a runtime frame by frame and checks what a frame does and when the loop may rest. Tick
 * runs frames, Recorder components write each hook they get into a shared journal, and Take
 * returns that journal and empties it, so a test takes it once before the part it wants to look
 * at. Scene reloads and the clip rectangle of a drawn sprite are checked on the same fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/camera/camera.hpp"
#include "engine/log/log.hpp"
#include "engine/render/renderers.hpp"
#include "engine/routine/routine.hpp"
#include "scene_test_support.hpp"

namespace engine::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

class RuntimeTest : public ::testing::Test, public EngineFixture {};

// The count is passed by value, so it lives in the coroutine's own frame and outlasts the call
// that started it.
Routine WaitFrames(int frames) {
    co_await WaitForFrames(frames);
}
Routine WaitSeconds(float seconds) {
    co_await WaitForSeconds(seconds);
}

TEST_F(RuntimeTest, IdleOnlyWhenNothingNeedsFrames) {
    double next = 0.0;
    Tick();
    EXPECT_TRUE(runtime.Idle(next));
    // A negative time means no timed wait is pending: the loop may sleep without limit.
    EXPECT_LT(next, 0.0);

    GameObject& o = scene().CreateObject("o");
    Component& host = o.AddComponent<Component>();
    host.StartCoroutine(WaitFrames(2));
    EXPECT_FALSE(runtime.Idle(next));
    Tick(2);
    EXPECT_TRUE(runtime.Idle(next));

    // A timed wait lets the loop sleep until it is due.
    host.StartCoroutine(WaitSeconds(0.5f));
    // No Tick has run since the start, so StartCoroutine itself must have run the body up to its
    // wait for the half second to be known here.
    EXPECT_TRUE(runtime.Idle(next));
    EXPECT_NEAR(next, 0.5, 1e-6);
    // With the timed wait gone, the tween below is the one thing left that can change the answer.
    host.StopAllCoroutines();

    const TweenHandle h = runtime.tweens().Move(o, {1.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_FALSE(runtime.Idle(next));
    runtime.tweens().Cancel(h);
    EXPECT_TRUE(runtime.Idle(next));
}

TEST_F(RuntimeTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    for (const char* hook : {"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}) {
        SCOPED_TRACE(hook);
        // The log's count runs on through the rounds and other tests, so each round compares with
        // its own starting value.
        const std::size_t errors = Log::ErrorCount();
        GameObject& o = scene().CreateObject("o");
        // The third argument names the hook that throws. The good component on the same object
        // shows that its neighbour's failure does not stop it.
        Record(o, "bad", hook);
        Record(o, "good");
        Tick(2);
        scene().Destroy(o);
        Tick();
        // Three updates are expected: two from Tick(2), and one more because an object destroyed
        // between frames still takes part in the next frame and goes at its end.
        const Journal j = Take();
        // Everything the failing component did before and after still happened.
        EXPECT_EQ(std::count(j.begin(), j.end(), "bad:Update"), 3);
        EXPECT_EQ(std::count(j.begin(), j.end(), "good:Update"), 3);
        EXPECT_THAT(j, Contains("bad:OnDestroy"));
        EXPECT_THAT(j, Contains("good:OnDestroy"));
        // Update throws in each of the three frames; the other hooks run once in an object's life
        // here.
        EXPECT_EQ(Log::ErrorCount(), errors + (std::string(hook) == "Update" ? 3u : 1u));
        EXPECT_TRUE(Log::Contains(std::string("bad failed in ") + hook));
    }
}

Routine Mark(Journal* j) {
    j->push_back("routine");
    // The second entry is a frame away, so a test that runs one frame sees "routine" once.
    co_await WaitForFrames(1);
    j->push_back("routine");
}

TEST_F(RuntimeTest, FramePhasesRunInOrder) {
    GameObject& o = scene().CreateObject("o");
    Recorder& r = Record(o, "r");
    Take();
    r.onUpdate = [&](Recorder& self) {
        // The recorder counts an update before it calls onUpdate, so 1 is the first one.
        if (self.updates == 1) {
            self.StartCoroutine(Mark(&journal));
            // With no duration the tween ends in this same frame, and its callback marks the place
            // of the tweens in the order.
            runtime.tweens().Move(o, {1.0f, 0.0f, 0.0f}, 0.0f, 0.0f, Ease::Linear,
                                  [&] { journal.push_back("tween"); });
            // Asked for in the middle of the update, yet OnDisable and OnDestroy come last:
            // destruction waits for the end of the frame.
            scene().Destroy(o);
        }
    };
    Tick();
    EXPECT_THAT(Take(), ElementsAre("r:Start", "r:Update", "routine", "tween", "r:OnDisable",
                                    "r:OnDestroy"));
}

TEST_F(RuntimeTest, ReloadTearsDownAtEndOfFrameAndBuildsAgain) {
    int builds = 0;
    runtime.SetSceneBuilder([&](Runtime& rt) {
        ++builds;
        Record(rt.scene().CreateObject("level"), "level");
    });
    runtime.BuildScene();
    Tick();
    runtime.RequestReload();
    // A pending reload counts as work; if the loop slept here, the reload would wait for input.
    EXPECT_FALSE([&] {
        double next = 0.0;
        return runtime.Idle(next);
    }());
    Take();
    Tick();
    EXPECT_EQ(builds, 2);
    // The old level still gets its update, then is torn down, and the new one is built within the
    // same Tick. Its Start is not in the list, as that belongs to the next frame.
    EXPECT_THAT(Take(), ElementsAre("level:Update", "level:OnDisable", "level:OnDestroy",
                                    "level:Awake", "level:OnEnable"));
    EXPECT_EQ(scene().objectCount(), 1u);
}

TEST_F(RuntimeTest, AReloadNoteIsForTheNextSceneOnce) {
    runtime.RequestReload("show the options");
    Tick();
    EXPECT_EQ(runtime.TakeReloadNote(), "show the options");
    // Taking the note clears it, so a later scene cannot act on it again.
    EXPECT_EQ(runtime.TakeReloadNote(), "");
    runtime.RequestReload();
    Tick();
    EXPECT_EQ(runtime.TakeReloadNote(), "");
}

TEST_F(RuntimeTest, APictureCutToARectOfTheWorldCarriesThatRectOnTheScreen) {
    GameObject& eye = scene().CreateObject("Camera");
    eye.transform().SetPosition({4.0f, 5.5f, -10.0f});
    auto& camera = eye.AddComponent<Camera>();
    runtime.SetMainCamera(&camera);
    GameObject& wagon = scene().CreateObject("Wagon");
    wagon.transform().SetPosition({2.0f, -1.0f, 0.0f});
    auto& sprite = wagon.AddComponent<SpriteRenderer>();
    sprite.sprite = "vagon";
    const auto drawn = [&] {
        // The list is built anew at each call, so a change to the sprite shows in the next one.
        const DrawList list = runtime.BuildDrawList();
        EXPECT_EQ(list.commands.size(), 1u);
        return std::get<DrawSprite>(list.commands.front());
    };
    EXPECT_FALSE(drawn().clip.has_value());

    sprite.worldClip = Rect{-0.5f, -0.5f, 9.0f, 12.0f};
    const Vec2 low = camera.WorldToScreenPoint({-0.5f, -0.5f, 0.0f});
    // The far corner is the origin plus the size: -0.5 + 9 = 8.5 and -0.5 + 12 = 11.5. The minimum
    // and absolute values below keep the check true whichever way the screen's axes run.
    const Vec2 high = camera.WorldToScreenPoint({8.5f, 11.5f, 0.0f});
    const std::optional<Rect> clip = drawn().clip;
    ASSERT_TRUE(clip.has_value());
    EXPECT_FLOAT_EQ(clip->x, std::min(low.x, high.x));
    EXPECT_FLOAT_EQ(clip->y, std::min(low.y, high.y));
    EXPECT_FLOAT_EQ(clip->w, std::abs(high.x - low.x));
    EXPECT_FLOAT_EQ(clip->h, std::abs(high.y - low.y));
    // The wagon below the board lies outside it.
    EXPECT_FALSE(clip->Contains(drawn().center));
}

}  // namespace
}  // namespace engine::testing
