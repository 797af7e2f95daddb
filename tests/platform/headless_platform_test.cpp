#include "platform/headless/headless_platform.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.hpp"

namespace platform {
namespace {

using engine::InputSnapshot;
using engine::Vec2;

class HeadlessPlatformTest : public ::testing::Test {
  protected:
    // One frame: carry the last frame over, then apply what was queued.
    InputSnapshot Poll() {
        InputSnapshot next = last_.NextFrame();
        platform_.PollInput(next, -1.0);  // an endless wait must not block headless
        // Without this store each poll would start from an empty frame, and a button held since an
        // earlier poll would be lost.
        last_ = next;
        return next;
    }

    HeadlessPlatform platform_{TRACKLAY_TEST_ASSETS};
    InputSnapshot last_;
};

TEST_F(HeadlessPlatformTest, QueuedInputArrivesAtTheNextPollInOrder) {
    platform_.PressAt({10, 20});
    EXPECT_FALSE(last_.primaryDown);  // nothing happens before the poll
    InputSnapshot f = Poll();
    EXPECT_TRUE(f.primaryDown);
    EXPECT_TRUE(f.primaryHeld);
    EXPECT_EQ(f.pointer, (Vec2{10, 20}));

    platform_.MoveTo({30, 40});
    f = Poll();
    EXPECT_FALSE(f.primaryDown);
    EXPECT_TRUE(f.primaryHeld);
    EXPECT_EQ(f.pointer, (Vec2{30, 40}));

    // Release() takes no position, so the pointer must stay where the last move left it.
    platform_.Release();
    f = Poll();
    EXPECT_TRUE(f.primaryUp);
    EXPECT_FALSE(f.primaryHeld);
    EXPECT_EQ(f.pointer, (Vec2{30, 40}));

    f = Poll();
    EXPECT_FALSE(f.HasEvents());
    EXPECT_FALSE(f.primaryHeld);
}

// What came since the last frame lands in one frame, except that a press ends its frame:
// the frame that sees a press sees where it was (a flick's moves would carry the pointer off
// the button it began on), and what follows lands in the next.
TEST_F(HeadlessPlatformTest, EventsQueuedTogetherLandInOneFrameAfterTheirPress) {
    platform_.PressAt({1, 2});
    platform_.MoveTo({5, 6});
    platform_.Release();
    platform_.SecondaryClickAt({7, 8});
    platform_.KeyDown("space");
    platform_.KeyDown("escape");
    const InputSnapshot pressed = Poll();
    EXPECT_TRUE(pressed.primaryDown);
    EXPECT_TRUE(pressed.primaryHeld);
    EXPECT_FALSE(pressed.primaryUp);
    EXPECT_EQ(pressed.pointer, (Vec2{1, 2}));
    EXPECT_TRUE(platform_.HasQueuedInput());

    const InputSnapshot after = Poll();
    EXPECT_FALSE(after.primaryDown);
    EXPECT_TRUE(after.primaryUp);
    EXPECT_FALSE(after.primaryHeld);
    EXPECT_TRUE(after.secondaryDown);
    EXPECT_EQ(after.pointer, (Vec2{7, 8}));
    EXPECT_EQ(after.keysDown, (std::vector<std::string>{"space", "escape"}));
    EXPECT_FALSE(platform_.HasQueuedInput());
}

TEST_F(HeadlessPlatformTest, AReleaseWithoutAPressIsNoEvent) {
    // No button is held in last_, so there is nothing to let go of.
    platform_.Release();
    EXPECT_FALSE(Poll().primaryUp);
}

TEST_F(HeadlessPlatformTest, QuitIsSeenByTheNextFrame) {
    EXPECT_FALSE(platform_.QuitRequested());
    platform_.Quit();
    // The platform reports the request at once; the snapshot carries it from the next poll on.
    EXPECT_TRUE(platform_.QuitRequested());
    EXPECT_TRUE(Poll().quitRequested);
}

TEST_F(HeadlessPlatformTest, TheMachineIsFakedAndRecorded) {
    EXPECT_EQ(platform_.ScreenSize(), (Vec2{1080, 1920}));
    EXPECT_EQ(platform_.SystemLanguage(), "en");
    platform_.SetSystemLanguage("ru");
    EXPECT_EQ(platform_.SystemLanguage(), "ru");

    EXPECT_EQ(platform_.Now(), 0.0);
    platform_.AdvanceClock(0.25);
    platform_.AdvanceClock(0.5);
    EXPECT_DOUBLE_EQ(platform_.Now(), 0.75);

    platform_.PlayClip("click", 1.0f);
    platform_.PlayClip("win", 0.5f);
    EXPECT_EQ(platform_.playedClips(), (std::vector<std::string>{"click", "win"}));
    platform_.OpenUrl("market://details?id=tracklay");
    EXPECT_EQ(platform_.openedUrls(), std::vector<std::string>{"market://details?id=tracklay"});
    // A long run keeps only the latest sounds asked for.
    for (std::size_t i = 0; i < 5 * platform::HeadlessPlatform::kKeptRequests; ++i) {
        platform_.PlayClip("move " + std::to_string(i), 1.0f);
    }
    const auto& clips = platform_.playedClips();
    EXPECT_GE(clips.size(), platform::HeadlessPlatform::kKeptRequests);
    EXPECT_LT(clips.size(), 2 * platform::HeadlessPlatform::kKeptRequests);
    EXPECT_EQ(clips.back(),
              "move " + std::to_string(5 * platform::HeadlessPlatform::kKeptRequests - 1));

    const HeadlessPlatform small{TRACKLAY_TEST_ASSETS, {540, 960}, "fr"};
    EXPECT_EQ(small.ScreenSize(), (Vec2{540, 960}));
    EXPECT_EQ(small.SystemLanguage(), "fr");
}

TEST(HeadlessPlatform, AScreenWithoutPixelsIsRefused) {
    // One bad side is enough: zero and negative are both refused, even if the other side is valid.
    EXPECT_THROW(HeadlessPlatform(TRACKLAY_TEST_ASSETS, {0, 100}), engine::ArgumentOutOfRange);
    EXPECT_THROW(HeadlessPlatform(TRACKLAY_TEST_ASSETS, {100, -1}), engine::ArgumentOutOfRange);
}

}  // namespace
}  // namespace platform
