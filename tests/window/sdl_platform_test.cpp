/*
 * Feeds made-up SDL events to a real platform window and checks the input snapshots, screenshots,
 * language and size parsing that come out. Each fixture test gets a new window whose opening
 * events are already drained; a test pushes events onto SDL's queue, then polls them into a
 * snapshot derived from the previous one, so held buttons and touches carry over between frames.
 * Mouse and finger events count y downwards, while snapshots and draw lists count it upwards,
 * which is why the expected values are flipped. The environment has to be set before the first
 * window is made, because SDL picks its drivers when it starts.
 */
#include "platform/sdl/sdl_platform.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "../platform/sdl_test_pixels.hpp"
#include "engine/log/log.hpp"
#include "platform/render/save_png.hpp"

namespace platform {
namespace {

using engine::Color;
using engine::InputSnapshot;
using engine::Touch;
using engine::Vec2;

// Width and height differ so that swapped axes would show up in the expected positions.
constexpr int kWidth = 200;
constexpr int kHeight = 300;

// A window on SDL's offscreen driver, so it runs where there is no display; an audio
// driver that does not exist stands for a machine without sound.
class SdlPlatformTest : public ::testing::Test {
  protected:
    // Runs once before the suite's first window. The last argument of setenv overwrites whatever
    // the machine had set, so the tests do not depend on a real display or sound card.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "tracklay_no_such_driver", 1);
    }

    void SetUp() override {
        // emplace destroys the platform already held before it builds the next one, so a test may
        // call SetUp again in its own body to start over without two windows existing at once.
        platform_.emplace(TRACKLAY_TEST_ASSETS, WindowSize{kWidth, kHeight});
        InputSnapshot drained;
        platform_->PollInput(drained, 0);  // the window's own show and expose events
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on failure, so the check is for exactly 1. A failed ASSERT leaves only this helper,
    // not the test that called it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // Position is in window pixels from the top left. With a height of 300, y = 30 is expected
    // back as pointer y 300 - 30 = 270. Passing SDL_TOUCH_MOUSEID as the source marks the event as
    // one SDL derived from a touch.
    static SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // Position is a fraction of the window from the top left: (0.25, 0.1) is 0.25 * 200 = 50
    // across and 0.1 * 300 = 30 down, so the pointer is expected at (50, 270). The finger id has a
    // default so that a press, its moves and its release belong to the same touch.
    static SDL_Event Finger(Uint32 type, float x, float y, SDL_TouchID device = 1,
                            SDL_FingerID finger = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        return e;
    }

    // Goes through NextFrame so that one-frame flags such as primaryDown are dropped while held
    // state stays. Pass the last snapshot to continue a gesture; without an argument the frame
    // starts from an empty one. The zero timeout means the poll does not wait for events.
    InputSnapshot Poll(const InputSnapshot& previous = {}) {
        InputSnapshot frame = previous.NextFrame();
        platform_->PollInput(frame, 0);
        return frame;
    }

    std::optional<SdlPlatform> platform_;
};

TEST_F(SdlPlatformTest, ScreenIsTheDrawableSizeAndSoundIsOptional) {
    EXPECT_EQ(platform_->ScreenSize(), (Vec2{kWidth, kHeight}));
    // Must return normally although the suite named an audio driver that cannot open.
    platform_->PlayClip("engine_test_anything", 1.0f);  // silently nothing
    EXPECT_FALSE(platform_->SoundOn());
    EXPECT_TRUE(engine::Log::Contains("Sound is off: "));
    EXPECT_TRUE(platform_->DrawsEveryFrame());
}

// SDL can report one physical press twice, as a touch and as a mouse click. The two cases with a
// made-up source must leave the snapshot untouched, pointer included, or a single tap would count
// as two presses.
TEST_F(SdlPlatformTest, EachPressCountsOnceWhateverMadeIt) {
    struct Case {
        const char* name;
        SDL_Event event;
        bool primaryDown;
        bool secondaryDown;
        Vec2 pointer;
        std::size_t touches;
    };
    const Case cases[] = {
        {"left mouse",
         Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 30),
         true,
         false,
         {20, 270},
         0},
        {"right mouse",
         Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 20, 30),
         false,
         true,
         {20, 270},
         0},
        {"mouse made up for a touch",
         Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 30, SDL_TOUCH_MOUSEID),
         false,
         false,
         {0, 0},
         0},
        {"finger", Finger(SDL_FINGERDOWN, 0.25f, 0.1f), true, false, {50, 270}, 1},
        {"finger made up for a mouse",
         Finger(SDL_FINGERDOWN, 0.25f, 0.1f, SDL_MOUSE_TOUCHID),
         false,
         false,
         {0, 0},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();  // a fresh window: no held state from the case before
        Push(c.event);
        const InputSnapshot frame = Poll();
        EXPECT_EQ(frame.primaryDown, c.primaryDown);
        // There is no release in these cases, so a press that counts is also held in the same
        // frame.
        EXPECT_EQ(frame.primaryHeld, c.primaryDown);
        EXPECT_EQ(frame.secondaryDown, c.secondaryDown);
        EXPECT_EQ(frame.pointer, c.pointer);
        EXPECT_EQ(frame.touches.size(), c.touches);
    }
}

// A quick tap can bring its press and release in one poll; the game must still see the
// press in one frame and the release in the next, or a piece picked up stays in the hand.
TEST_F(SdlPlatformTest, APressAndItsReleaseInOnePollTakeTwoFrames) {
    // Both sources are tried, since mouse and finger events arrive as different SDL types.
    const SDL_Event taps[][2] = {
        {Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 30),
         Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 30)},
        {Finger(SDL_FINGERDOWN, 0.25f, 0.1f), Finger(SDL_FINGERUP, 0.25f, 0.1f)},
    };
    for (const auto& tap : taps) {
        SetUp();
        Push(tap[0]);
        Push(tap[1]);
        const InputSnapshot press = Poll();
        EXPECT_TRUE(press.primaryDown);
        EXPECT_FALSE(press.primaryUp);
        // The held-over release comes at once, without waiting for another event.
        InputSnapshot release = press.NextFrame();
        // A negative timeout waits without limit, and nothing more is pushed, so the release has
        // to be already waiting inside the platform for this call to return with it.
        platform_->PollInput(release, -1.0);
        EXPECT_FALSE(release.primaryDown);
        EXPECT_TRUE(release.primaryUp);
        EXPECT_FALSE(release.primaryHeld);
    }
}

// Follows one finger through press, move and release, with the mouse events SDL would add mixed in
// at both ends. The snapshots are chained through Poll, as the held state and the touch phase
// depend on the frame before.
TEST_F(SdlPlatformTest, TouchDragWithItsMadeUpMouseIsOneDrag) {
    Push(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 150, SDL_TOUCH_MOUSEID));
    const InputSnapshot down = Poll();
    EXPECT_TRUE(down.primaryDown);
    ASSERT_EQ(down.touches.size(), 1u);
    EXPECT_EQ(down.touches[0].phase, Touch::Phase::Began);

    Push(Finger(SDL_FINGERMOTION, 0.75f, 0.5f));
    const InputSnapshot moved = Poll(down);
    EXPECT_FALSE(moved.primaryDown);
    EXPECT_TRUE(moved.primaryHeld);
    // 0.75 * 200 = 150 across; 0.5 * 300 = 150 down, which is also 150 from the bottom.
    EXPECT_EQ(moved.pointer, (Vec2{150, 150}));
    ASSERT_EQ(moved.touches.size(), 1u);
    EXPECT_EQ(moved.touches[0].phase, Touch::Phase::Moved);

    Push(Finger(SDL_FINGERUP, 0.75f, 0.25f));
    Push(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 150, 75, SDL_TOUCH_MOUSEID));
    const InputSnapshot up = Poll(moved);
    EXPECT_TRUE(up.primaryUp);
    EXPECT_FALSE(up.primaryHeld);
    // The release carries its own position, and the pointer follows it: 0.25 * 300 = 75 down gives
    // 300 - 75 = 225.
    EXPECT_EQ(up.pointer, (Vec2{150, 225}));
    ASSERT_EQ(up.touches.size(), 1u);
    EXPECT_EQ(up.touches[0].phase, Touch::Phase::Ended);
    // An ended touch stays for the one frame that reports it and is gone in the next.
    EXPECT_TRUE(Poll(up).touches.empty());
}

TEST_F(SdlPlatformTest, KeysQuitAndRedrawRequests) {
    Push(Key(SDLK_SPACE));
    Push(Key(SDLK_ESCAPE));
    Push(Key(SDLK_RETURN));
    Push(Key(SDLK_a));
    const InputSnapshot keys = Poll();
    // The names come in the order the keys were pressed, all from a single poll.
    EXPECT_EQ(keys.keysDown, (std::vector<std::string>{"space", "escape", "return", "a"}));

    // Presenting a frame settles the pending redraw request; without this step the check after the
    // resize would prove nothing.
    platform_->Present(engine::DrawList{kWidth, kHeight, Color::Black(), {}});
    EXPECT_FALSE(platform_->NeedsRedraw());
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    Push(resized);
    Poll();
    EXPECT_TRUE(platform_->NeedsRedraw());

    EXPECT_FALSE(platform_->QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // The request shows both in the snapshot of that frame and on the platform itself.
    EXPECT_TRUE(Poll().quitRequested);
    EXPECT_TRUE(platform_->QuitRequested());
}

TEST_F(SdlPlatformTest, EndlessWaitWakesOnAnEvent) {
    // The event comes from a second thread because this one is blocked in PollInput; SDL allows
    // pushing events from any thread. The 50 ms pause gives the wait time to begin first.
    std::thread later([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_SPACE;
        SDL_PushEvent(&e);
    });
    InputSnapshot frame;
    platform_->PollInput(frame, -1.0);
    // A std::thread that is still joinable when destroyed ends the program, so the join comes
    // before anything else.
    later.join();
    EXPECT_TRUE(frame.KeyDown("space"));

    InputSnapshot idle;
    platform_->PollInput(idle, 0.01);  // a short wait with nothing to read just returns
    EXPECT_FALSE(idle.HasEvents());
}

TEST_F(SdlPlatformTest, ScreenshotHoldsTheFrame) {
    // The shapes are placed apart so that each can be probed by its own pixels: a red square in
    // the lower left corner, the arrow in the middle, a blue line near the top and the text
    // between square and arrow.
    engine::DrawList list{kWidth, kHeight, Color::Rgb(0x202020), {}};
    list.commands.push_back(engine::DrawRect{engine::Rect{0, 0, 40, 40}, Color::Red()});
    list.commands.push_back(engine::DrawSprite{"engine_test_arrow", Vec2{100, 150}, Vec2{80, 80},
                                               90.0f, Color::Green()});
    list.commands.push_back(
        engine::DrawLine{Vec2{10, 280}, Vec2{190, 280}, 6.0f, Color::Rgb(0x0000FF)});
    engine::DrawText label;
    label.text = "Tracklay";
    label.anchor = Vec2{100, 60};
    label.fontPx = 24;
    list.commands.push_back(label);

    const auto file = std::filesystem::temp_directory_path() / "tracklay_sdl_platform_shot.png";
    ASSERT_TRUE(platform_->SaveScreenshot(list, file));
    SurfacePtr loaded = platform::LoadPng(file);
    ASSERT_TRUE(loaded) << SDL_GetError();
    const testing::Pixels px(loaded.get());
    ASSERT_EQ(px.width(), kWidth);
    ASSERT_EQ(px.height(), kHeight);
    EXPECT_GT(px.At(20, 20).r, 240);
    // Background: 0x20 is 32, so 30 to 34 passes, leaving room for rounding on the way through the
    // renderer and the file.
    EXPECT_NEAR(px.At(150, 20).r, 0x20, 2);
    EXPECT_GT(px.At(100, 150 + 30).g, 200);  // turned a quarter left: the head is up
    EXPECT_GT(px.At(100, 280).b, 240);
    // Glyph shapes depend on the font, so the text is checked by counting bright pixels in a box
    // around its anchor (100, 60) rather than at fixed points.
    EXPECT_GT(px.BrightIn(40, 45, 160, 75), 30);
    std::filesystem::remove(file);

    // A folder that does not exist makes the save report false instead of throwing.
    EXPECT_FALSE(platform_->SaveScreenshot(list, "/nonexistent-folder/shot.png"));
}

TEST_F(SdlPlatformTest, LanguageComesFromTheSystemLocale) {
    const char* saved = getenv("LANGUAGE");
    // Copied, because the setenv calls below may invalidate the pointer getenv returned.
    const std::string keep = saved != nullptr ? saved : "";
    // The region is cut off (ru_RU gives ru), capitals are lowered (FR gives fr), and the C
    // locale, which names no language, falls back to en.
    for (const auto& [locale, expected] :
         {std::pair{"ru_RU", "ru"}, std::pair{"FR", "fr"}, std::pair{"C", "en"}}) {
        setenv("LANGUAGE", locale, 1);
        EXPECT_EQ(platform_->SystemLanguage(), expected) << locale;
    }
    if (saved != nullptr) {
        setenv("LANGUAGE", keep.c_str(), 1);
    } else {
        unsetenv("LANGUAGE");
    }
}

TEST(WindowSizeTest, ParsesWidthByHeight) {
    EXPECT_EQ(ParseWindowSize("540x960"), (WindowSize{540, 960}));
    EXPECT_EQ(ParseWindowSize("1080X1920"), (WindowSize{1080, 1920}));
    // Covers a missing part on either side, a zero or negative size, a stray letter inside a
    // number and a leftover third part. Each must give nullopt rather than a size read from the
    // part that parses.
    for (const char* bad : {"", "540", "x960", "540x", "0x960", "-5x10", "54ax960", "540x960x2"}) {
        EXPECT_EQ(ParseWindowSize(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace platform
