/*
 * Checks tweens through the whole engine tick: a test starts a move, advances time in fixed steps,
 * then reads the object's position, the callback count and the number of tweens still running. A
 * step is a quarter second, so a one-second move takes four steps after its delay. Completion,
 * cancelling and destruction of the target each end a tween, but only completion calls back.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log/log.hpp"
#include "engine/tween/tween_service.hpp"
#include "scene_test_support.hpp"

namespace engine::testing {
namespace {

class TweenServiceTest : public ::testing::Test, public EngineFixture {
  protected:
    // The base classes are built before this member, so scene() can be used here.
    GameObject& mover = scene().CreateObject("mover");
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // 0.25 is exact in binary, so delays and durations made of quarters end on a frame and
            // not a rounding error later.
            runtime.Tick(InputSnapshot{}, 0.25f);
        }
    }
};

TEST_F(TweenServiceTest, MovesAfterDelayWithEaseOutQuadAndCompletesOnce) {
    mover.transform().SetPosition({1.0f, 2.0f, 0.0f});
    int completions = 0;
    runtime.tweens().Move(mover, {5.0f, 2.0f, -1.0f}, 1.0f, 0.5f, Ease::OutQuad,
                          [&] { ++completions; });
    Step(2);  // the delay
    EXPECT_FLOAT_EQ(mover.transform().position().x, 1.0f);
    Step(2);  // half the time: ease-out quadratic has covered three quarters
    // Half the time gives 1 - (1 - 0.5)^2 = 0.75 of the way: x is 1 + 4 * 0.75 = 4 and z is -1 *
    // 0.75 = -0.75.
    EXPECT_FLOAT_EQ(mover.transform().position().x, 4.0f);
    EXPECT_FLOAT_EQ(mover.transform().position().z, -0.75f);
    EXPECT_EQ(completions, 0);
    Step(2);
    EXPECT_FLOAT_EQ(mover.transform().position().x, 5.0f);
    EXPECT_EQ(completions, 1);
    Step(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(runtime.tweens().RunningCount(), 0u);
}

TEST_F(TweenServiceTest, StartPointIsTakenWhenTheDelayEnds) {
    runtime.tweens().Move(mover, {4.0f, 0.0f, 0.0f}, 1.0f, 0.5f, Ease::Linear);
    Step();
    mover.transform().SetPosition({2.0f, 0.0f, 0.0f});  // moved by someone else in the delay
    // One step ends the delay and two cover half the move, so going from 2 to 4 gives 3. A start
    // point taken at the call would give 2.
    Step(3);
    EXPECT_FLOAT_EQ(mover.transform().position().x, 3.0f);
}

TEST_F(TweenServiceTest, CancelStopsWhereItIsWithoutCallback) {
    int completions = 0;
    const TweenHandle h = runtime.tweens().Move(mover, {4.0f, 0.0f, 0.0f}, 1.0f, 0.0f, Ease::Linear,
                                                [&] { ++completions; });
    Step();
    runtime.tweens().Cancel(h);
    EXPECT_FALSE(runtime.tweens().IsRunning(h));
    EXPECT_EQ(runtime.tweens().RunningCount(), 0u);
    // Long enough for the whole move: a tween still alive would reach 4 and call back, but x stays
    // at a quarter of the way.
    Step(8);
    EXPECT_FLOAT_EQ(mover.transform().position().x, 1.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenServiceTest, TweenOnDestroyedObjectEndsQuietly) {
    int completions = 0;
    runtime.tweens().Move(mover, {4.0f, 0.0f, 0.0f}, 1.0f, 0.0f, Ease::Linear,
                          [&] { ++completions; });
    const std::size_t errors = Log::ErrorCount();
    scene().Destroy(mover);
    Step(6);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Log::ErrorCount(), errors);
    EXPECT_EQ(runtime.tweens().RunningCount(), 0u);
}

TEST_F(TweenServiceTest, ThrowingCallbackIsLoggedAndOtherCallbacksRun) {
    GameObject& other = scene().CreateObject("other");
    int reached = 0;
    runtime.tweens().Move(mover, {1.0f, 0.0f, 0.0f}, 0.25f, 0.0f, Ease::Linear, [&] {
        ++reached;
        throw std::runtime_error("callback broke");
    });
    runtime.tweens().Move(other, {1.0f, 0.0f, 0.0f}, 0.25f, 0.0f, Ease::Linear, [&] { ++reached; });
    const std::size_t errors = Log::ErrorCount();
    // Both moves last one step, so both callbacks fall in the same tick and a throw from one must
    // not stop the other.
    Step();
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    EXPECT_TRUE(Log::Contains("callback broke"));
}

}  // namespace
}  // namespace engine::testing
