#include "engine/runtime/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/render/renderers.hpp"
#include "engine/routine/routine.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace engine::testing {
namespace {

// A screen with a clock the test moves, pointer input the test queues, and a record of what
// was put on screen and how long each poll was allowed to wait.
class PacedScreen : public InputSource, public Presenter, public SoundOutput, public System {
  public:
    double now = 100.0;
    bool lostPicture = false;
    std::vector<double> waits;
    int presents = 0;

    void Press(Vec2 at) {
        pending_.primaryDown = true;
        pending_.primaryHeld = true;
        pending_.pointer = at;
    }
    void Move(Vec2 at) { pending_.pointer = at; }

    void PollInput(InputSnapshot& frame, double waitSeconds) override {
        waits.push_back(waitSeconds);
        frame.primaryDown = pending_.primaryDown;
        frame.primaryHeld = frame.primaryHeld || pending_.primaryHeld;
        frame.pointer = pending_.pointer;
        pending_.primaryDown = false;
    }
    double Now() const override { return now; }

    Vec2 ScreenSize() const override { return {100.0f, 100.0f}; }
    void Present(const DrawList&) override {
        ++presents;
        lostPicture = false;
    }
    bool DrawsEveryFrame() const override { return true; }
    bool NeedsRedraw() const override { return lostPicture; }
    bool SaveScreenshot(const DrawList&, const std::filesystem::path&) override { return false; }

    void PlayClip(const std::string&, float) override {}

    void OpenUrl(const std::string&) override {}
    void Quit() override { quit_ = true; }
    bool QuitRequested() const override { return quit_; }
    std::string SystemLanguage() const override { return "en"; }

  private:
    InputSnapshot pending_;
    bool quit_ = false;
};

// Moves its sprite to the pointer while the pointer is held, as a dragged piece follows the
// finger; says nothing of animating.
class FollowsPointer : public Component {
  public:
    void Update() override {
        if (runtime().input().primaryHeld) {
            transform().SetPosition({runtime().input().pointer.x / 100.0f, 0.0f, 0.0f});
        }
    }
};

// Moves its sprite in each of its first `moves` updates, then stands still.
class MovesAFewTimes : public Component {
  public:
    int moves = 3;
    void Update() override {
        if (moves > 0) {
            --moves;
            transform().SetPosition({transform().position().x + 0.1f, 0.0f, 0.0f});
        }
    }
};

class FramePacerTest : public ::testing::Test {
  protected:
    PacedScreen screen;
    Runtime runtime{screen, 1u};
    GameObject* sprite = nullptr;

    void SetUp() override {
        GameObject& camera = runtime.scene().CreateObject("Main Camera");
        camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera.AddComponent<Camera>().orthographicSize = 2.0f;
        sprite = &runtime.scene().CreateObject("Sprite");
        sprite->AddComponent<SpriteRenderer>().sprite = "engine_test_arrow";
    }

    // Frames as a window runs them, the clock a frame on each time, until the screen is
    // still; how many frames that took.
    int RunUntilStill(FramePacer& pacer, int limit = 20) {
        for (int i = 0; i < limit; ++i) {
            const FramePacer::Wait wait = pacer.Next();
            if (wait.forInput) {
                return i;
            }
            screen.now += FramePacer::kFrameSeconds;
            EXPECT_TRUE(pacer.RunFrame(wait));
        }
        return limit;
    }
};

TEST_F(FramePacerTest, TheFirstFrameIsDueAtOnceAndAStillSceneThenWaitsForInput) {
    FramePacer pacer(runtime);
    const FramePacer::Wait first = pacer.Next();
    EXPECT_FALSE(first.forInput);
    EXPECT_EQ(first.seconds, 0.0);
    ASSERT_TRUE(pacer.RunFrame(pacer.Next()));
    EXPECT_TRUE(pacer.presentedLast());
    // The frame drew something new, so one more follows; it changes nothing and the loop rests.
    EXPECT_FALSE(pacer.Next().forInput);
    EXPECT_EQ(RunUntilStill(pacer), 1);
    EXPECT_EQ(screen.presents, 1);
    const FramePacer::Wait still = pacer.Next();
    EXPECT_TRUE(still.forInput);
    EXPECT_LT(still.seconds, 0.0);  // no timed routine: wait without limit
    ASSERT_TRUE(pacer.RunFrame(pacer.Next()));
    EXPECT_LT(screen.waits.back(), 0.0);
}

// After a frame whose picture changed the loop must not sleep: whatever changed it may go
// on changing in the next frame without saying so.
TEST_F(FramePacerTest, AFrameWhosePictureChangedIsFollowedByAnother) {
    sprite->AddComponent<MovesAFewTimes>().moves = 4;
    FramePacer pacer(runtime);
    // Four frames move the sprite, a fifth finds it still.
    EXPECT_EQ(RunUntilStill(pacer), 5);
    EXPECT_EQ(screen.presents, 4);
    for (const double wait : screen.waits) {
        EXPECT_EQ(wait, 0.0);
    }
}

TEST_F(FramePacerTest, AFingerHeldStillRunsNoFrames) {
    sprite->AddComponent<FollowsPointer>();
    FramePacer pacer(runtime);
    RunUntilStill(pacer);
    screen.Press({50.0f, 50.0f});
    ASSERT_TRUE(pacer.RunFrame(pacer.Next()));
    EXPECT_TRUE(pacer.presentedLast());
    // Held where it went down: one frame finds nothing new and the loop waits for input.
    EXPECT_EQ(RunUntilStill(pacer), 1);
    EXPECT_TRUE(runtime.input().primaryHeld);
    const int presents = screen.presents;
    // A move is input: the dragged sprite follows and the loop draws it.
    screen.Move({80.0f, 50.0f});
    ASSERT_TRUE(pacer.RunFrame(pacer.Next()));
    EXPECT_EQ(screen.presents, presents + 1);
    EXPECT_EQ(RunUntilStill(pacer), 1);
}

TEST_F(FramePacerTest, AComponentWaitingToStartKeepsTheFramesComing) {
    FramePacer pacer(runtime);
    RunUntilStill(pacer);
    // Made after the frame's starts ran: it starts in the next frame, which must come.
    struct StartsLater : Component {};
    runtime.scene().CreateObject("Late").AddComponent<StartsLater>();
    EXPECT_FALSE(pacer.Next().forInput);
    ASSERT_TRUE(pacer.RunFrame(pacer.Next()));
    EXPECT_TRUE(pacer.Next().forInput);
}

TEST_F(FramePacerTest, ALostPictureIsShownAgainThoughNothingMoved) {
    FramePacer pacer(runtime);
    RunUntilStill(pacer);
    const int presents = screen.presents;
    screen.lostPicture = true;  // a resize, an expose
    EXPECT_FALSE(pacer.Next().forInput);
    ASSERT_TRUE(pacer.RunFrame(pacer.Next()));
    EXPECT_EQ(screen.presents, presents + 1);
    EXPECT_TRUE(pacer.Next().forInput);
}

TEST_F(FramePacerTest, FramesComeAtMostSixtyASecondAndAHitchIsCut) {
    sprite->AddComponent<MovesAFewTimes>().moves = 100;
    FramePacer pacer(runtime);
    ASSERT_TRUE(pacer.RunFrame(pacer.Next()));
    // Right after a frame the rest of it is to be waited out.
    EXPECT_NEAR(pacer.Next().seconds, FramePacer::kFrameSeconds, 1e-9);
    screen.now += 0.01;
    EXPECT_NEAR(pacer.Next().seconds, FramePacer::kFrameSeconds - 0.01, 1e-9);
    screen.now += 0.5;  // a hitch
    EXPECT_EQ(pacer.Next().seconds, 0.0);
    const float before = runtime.time().time;
    ASSERT_TRUE(pacer.RunFrame(pacer.Next()));
    EXPECT_NEAR(runtime.time().time - before, FramePacer::kMaxFrameSeconds, 1e-6);
}

TEST_F(FramePacerTest, AWaitForATimedRoutineEndsWhenItIsDueAndTheRoutineSeesItsTime) {
    FramePacer pacer(runtime);
    RunUntilStill(pacer);
    bool resumed = false;
    struct Host : Component {};
    Host& host = runtime.scene().CreateObject("Host").AddComponent<Host>();
    ASSERT_TRUE(pacer.RunFrame(pacer.Next()));  // starts the host
    RunUntilStill(pacer);
    host.StartCoroutine([](bool& done) -> Routine {
        co_await WaitForSeconds(0.5f);
        done = true;
    }(resumed));
    const FramePacer::Wait wait = pacer.Next();
    ASSERT_TRUE(wait.forInput);
    EXPECT_NEAR(wait.seconds, 0.5, 1e-6);
    screen.now += 0.5;  // the poll waited that long and nothing came
    ASSERT_TRUE(pacer.RunFrame(wait));
    EXPECT_NEAR(screen.waits.back(), 0.5, 1e-6);
    EXPECT_TRUE(resumed);  // the step was not cut to a tenth of a second
}

TEST_F(FramePacerTest, QuittingEndsTheFrames) {
    FramePacer pacer(runtime);
    ASSERT_TRUE(pacer.RunFrame(pacer.Next()));
    screen.Quit();
    EXPECT_FALSE(pacer.RunFrame(pacer.Next()));
}

}  // namespace
}  // namespace engine::testing
