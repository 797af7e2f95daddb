/*
 * Starts coroutines on a Host component and checks in which frame each goes on, and what ends it
 * early. StartCoroutine runs a routine at once up to its first wait; from then on the ticks of the
 * fixture's runtime move it forward. The helper routines report through pointers to a test's
 * locals: counters, frame numbers or a Journal. Other tests stop routines by handle, by destroying
 * or deactivating their owner, or by an exception.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log/log.hpp"
#include "engine/routine/routine.hpp"
#include "scene_test_support.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class Host : public Component {};

// Tells, through its destructor, that the routine's frame was torn down.
struct FrameGuard {
    bool* gone;
    ~FrameGuard() { *gone = true; }
};

// The guard lives in the coroutine's frame, so *gone turns true when that frame is destroyed. As
// the loop has no exit, this can only come from outside, by stopping the routine. A step is
// counted after each wait, so none is counted at the start.
Routine CountFrames(int* steps, bool* gone) {
    FrameGuard guard{gone};
    for (;;) {
        co_await WaitForFrames(1);
        ++*steps;
    }
}

Routine WaitFramesThenMark(int frames, std::int64_t* resumedAt, const Runtime* runtime) {
    co_await WaitForFrames(frames);
    *resumedAt = runtime->time().frameCount;
}

Routine WaitSecondsThenMark(float seconds, std::int64_t* resumedAt, const Runtime* runtime) {
    co_await WaitForSeconds(seconds);
    *resumedAt = runtime->time().frameCount;
}

class RoutineTest : public ::testing::Test, public EngineFixture {
  protected:
    // EngineFixture is a base class and thus built before this member, which is why scene() can be
    // used here already.
    Host& host = scene().CreateObject("host").AddComponent<Host>();
    std::int64_t Frame() const { return runtime.time().frameCount; }
};

TEST_F(RoutineTest, WaitForFramesResumesThatManyFramesLater) {
    for (const int frames : {1, 2, 5}) {
        SCOPED_TRACE(frames);
        Tick();
        std::int64_t resumedAt = -1;
        const std::int64_t startedAt = Frame();
        host.StartCoroutine(WaitFramesThenMark(frames, &resumedAt, &runtime));
        // One tick short of the wait, which is no tick at all for a wait of 1, must leave the
        // routine suspended. Started in frame 10 with a wait of 5, it has to go on in frame 15.
        Tick(frames - 1);
        EXPECT_EQ(resumedAt, -1);
        Tick();
        EXPECT_EQ(resumedAt, startedAt + frames);
    }
}

TEST_F(RoutineTest, WaitForSecondsResumesInFirstFrameWhereAccumulatedTimeReachesTheWait) {
    struct Case {
        float seconds;
        float dt;
        int frames;
    };
    // A wait of 0.35 s at 0.1 s a frame takes 4 frames, since three only reach 0.3; a wait of 0
    // still takes one. Sums such as 30 * (1/30) meet the wait only up to float rounding, and that
    // must not cost an extra frame.
    for (const Case& c :
         {Case{0.1f, 1.0f / 60.0f, 6}, Case{0.3f, 0.1f, 3}, Case{0.5f, 0.25f, 2},
          Case{0.35f, 0.1f, 4}, Case{0.0f, 1.0f / 60.0f, 1}, Case{1.0f, 1.0f / 30.0f, 30}}) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " s at " << c.dt);
        runtime.Tick(InputSnapshot{}, c.dt);
        std::int64_t resumedAt = -1;
        const std::int64_t startedAt = Frame();
        host.StartCoroutine(WaitSecondsThenMark(c.seconds, &resumedAt, &runtime));
        // Stops as soon as the routine has reported. The two spare frames let a late routine show
        // its real frame number instead of a bare -1.
        for (int i = 0; i < c.frames + 2 && resumedAt < 0; ++i) {
            runtime.Tick(InputSnapshot{}, c.dt);
        }
        EXPECT_EQ(resumedAt - startedAt, c.frames);
    }
}

Routine WaitUntilFlag(const bool* flag, int* done) {
    // The lambda holds the pointer, not the value, so each check sees what the test has last
    // written to the flag.
    co_await WaitUntil([flag] { return *flag; });
    ++*done;
}

TEST_F(RoutineTest, WaitUntilResumesInALaterFrameOnceTheConditionHolds) {
    bool flag = true;
    int done = 0;
    host.StartCoroutine(WaitUntilFlag(&flag, &done));
    EXPECT_EQ(done, 0);  // even a condition that holds waits for the next frame
    // Cleared before the first tick, so the condition that held at the start must not count: it is
    // looked at anew in later frames.
    flag = false;
    Tick(3);
    EXPECT_EQ(done, 0);
    flag = true;
    Tick();
    EXPECT_EQ(done, 1);
}

TEST_F(RoutineTest, StopCoroutineAndStopAllCoroutines) {
    int a = 0, b = 0;
    bool aGone = false, bGone = false;
    const RoutineHandle ha = host.StartCoroutine(CountFrames(&a, &aGone));
    host.StartCoroutine(CountFrames(&b, &bGone));
    Tick(2);
    host.StopCoroutine(ha);
    Tick(2);
    // The first routine had two frames before its handle was stopped; the second went on through
    // all four.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    EXPECT_TRUE(aGone);
    host.StopAllCoroutines();
    Tick();
    EXPECT_EQ(b, 4);
    EXPECT_TRUE(bGone);
    EXPECT_EQ(runtime.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheComponentOrItsObjectStopsItsRoutines) {
    for (const bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "object" : "component");
        GameObject& o = scene().CreateObject("o");
        Host& h = o.AddComponent<Host>();
        int steps = 0;
        bool gone = false;
        h.StartCoroutine(CountFrames(&steps, &gone));
        Tick();
        if (wholeObject) {
            scene().Destroy(o);
        } else {
            scene().Destroy(h);
        }
        Tick(3);
        // One step comes from the tick before Destroy. A second is allowed because destruction
        // waits for the end of the frame, in which the routine may still take its step.
        EXPECT_LE(steps, 2);
        EXPECT_TRUE(gone);
    }
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsRoutinesEvenOfDisabledComponents) {
    GameObject& parent = scene().CreateObject("parent");
    GameObject& o = scene().CreateObject("o", &parent);
    Host& on = o.AddComponent<Host>();
    Host& off = o.AddComponent<Host>();
    int a = 0, b = 0;
    bool aGone = false, bGone = false;
    on.StartCoroutine(CountFrames(&a, &aGone));
    off.StartCoroutine(CountFrames(&b, &bGone));
    off.SetEnabled(false);  // disabling a component alone keeps its routines
    Tick();
    EXPECT_EQ(b, 1);
    // Only the parent is switched off. The object goes inactive through it, and that stops the
    // routines of both components before they take another step.
    parent.SetActive(false);
    Tick();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(aGone);
    EXPECT_TRUE(bGone);
}

Routine Child(Journal* j, int frames) {
    j->push_back("child begins");
    // With 0 the child never suspends, so it ends within the very call that awaits it.
    if (frames > 0) {
        co_await WaitForFrames(frames);
    }
    j->push_back("child ends");
}

Routine Parent(Journal* j, int childFrames) {
    j->push_back("parent begins");
    // The awaited child is not started on the host by itself: it begins here at once, and its
    // waits hold this routine up until it ends.
    co_await Child(j, childFrames);
    j->push_back("parent goes on");
    co_await WaitForFrames(1);
    j->push_back("parent ends");
}

TEST_F(RoutineTest, AwaitedRoutineRunsAsAStepOfItsParent) {
    Journal j;
    host.StartCoroutine(Parent(&j, 2));
    EXPECT_THAT(j, ElementsAre("parent begins", "child begins"));
    Tick();
    EXPECT_EQ(j.size(), 2u);
    Tick();  // the parent goes on in the frame its child ends
    EXPECT_THAT(j, ElementsAre("parent begins", "child begins", "child ends", "parent goes on"));
    Tick();
    EXPECT_EQ(j.back(), "parent ends");
}

TEST_F(RoutineTest, AwaitedRoutineThatNeverWaitsDoesNotDelayItsParent) {
    Journal j;
    host.StartCoroutine(Parent(&j, 0));
    // All four lines are there before any tick, so awaiting a child that does not suspend costs no
    // frame.
    EXPECT_THAT(j, ElementsAre("parent begins", "child begins", "child ends", "parent goes on"));
    Tick();
    EXPECT_EQ(j.back(), "parent ends");
}

// Counts once inside StartCoroutine and once more right before the throw, so a value of 2 shows
// that the routine got as far as the throw.
Routine ThrowAfter(int frames, int* before) {
    ++*before;
    co_await WaitForFrames(frames);
    ++*before;
    throw std::runtime_error("track broke");
}

TEST_F(RoutineTest, ExceptionIsLoggedAndOtherRoutinesGoOn) {
    // The count is static and not tied to this fixture's runtime, so the test measures the rise
    // from here instead of expecting zero.
    const std::size_t errors = Log::ErrorCount();
    int thrower = 0, other = 0;
    bool gone = false;
    host.StartCoroutine(ThrowAfter(1, &thrower));
    host.StartCoroutine(CountFrames(&other, &gone));
    Tick(3);
    EXPECT_EQ(thrower, 2);  // its effects before the throw stay
    EXPECT_EQ(other, 3);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    EXPECT_TRUE(Log::Contains("track broke"));
}

Routine WaitOnBrokenCondition(int* done) {
    // Throws an int, which a handler for std::exception alone would let through.
    co_await WaitUntil([]() -> bool { throw 42; });
    ++*done;
}

TEST_F(RoutineTest, ThrowingConditionEndsTheRoutineWithAnErrorLine) {
    const std::size_t errors = Log::ErrorCount();
    int done = 0;
    host.StartCoroutine(WaitOnBrokenCondition(&done));
    EXPECT_NO_THROW(Tick(2));
    EXPECT_EQ(done, 0);
    // Two ticks but one error: the first throw ends the routine, so the condition is not tried
    // again.
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    EXPECT_EQ(runtime.routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
