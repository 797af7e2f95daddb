#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "app/window_loop.hpp"
#include "engine/camera/camera.hpp"
#include "engine/render/renderers.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace app::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Moves its object a little every frame and says so, as a running train does: every frame's
// picture differs and the loop never waits for input.
class Busy : public engine::Component {
  public:
    void Update() override {
        x_ = x_ > 2.0f ? 0.0f : x_ + 0.01f;
        transform().SetPosition({x_, 0.0f, 0.0f});
    }
    bool Animating() const override { return true; }

  private:
    float x_ = 0.0f;
};

// Moves its object in each of its first updates, then stands still, and never says it is
// animating: only the changed picture tells the loop that more may follow.
class MovesAFewTimes : public engine::Component {
  public:
    int moves = 5;
    void Update() override {
        if (moves > 0) {
            --moves;
            transform().SetPosition({transform().position().x + 0.05f, 0.0f, 0.0f});
        }
    }
};

// A window of its own with a camera and one picture.
struct SmallWindow {
    SmallWindow()
        : platform((Prepare(), std::filesystem::path(TRACKLAY_TEST_ASSETS)),
                   platform::WindowSize{160, 120}, platform::RendererChoice::Software),
          runtime(platform, 1) {
        engine::GameObject& camera = runtime.scene().CreateObject("Main Camera");
        camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera.AddComponent<engine::Camera>().orthographicSize = 2.0f;
        picture = &runtime.scene().CreateObject("Picture");
        picture->AddComponent<engine::SpriteRenderer>().sprite = "engine_test_arrow";
    }
    static void Prepare() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "tracklay_no_such_driver", 1);
    }
    static void Push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEBUTTONDOWN) {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = 80;
            e.button.y = 60;
        }
        SDL_PushEvent(&e);
    }

    platform::SdlPlatform platform;
    engine::Runtime runtime;
    engine::GameObject* picture = nullptr;
};

// SDL's software renderer reports vsync yet never waits for the display: the loop must pace
// itself. A slow machine runs fewer frames, never more, so the bound holds on any machine.
TEST(WindowPacingTest, SomethingMovingRunsAtMostSixtyFramesASecond) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "tracklay_no_such_driver", 1);
    platform::SdlPlatform platform(TRACKLAY_TEST_ASSETS, platform::WindowSize{160, 120},
                                   platform::RendererChoice::Software);
    engine::Runtime runtime(platform, 1);
    engine::GameObject& camera = runtime.scene().CreateObject("Main Camera");
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>().orthographicSize = 2.0f;
    engine::GameObject& busy = runtime.scene().CreateObject("Busy");
    busy.AddComponent<engine::SpriteRenderer>().sprite = "engine_test_arrow";
    busy.AddComponent<Busy>();

    int frames = 0;
    std::optional<Clock::time_point> first;
    double seconds = 0.0;
    int presents = 0;
    RunWindowLoop(platform, runtime, [&](bool presented) {
        presents += presented ? 1 : 0;
        const Clock::time_point now = Clock::now();
        if (!first) {
            first = now;
            return;
        }
        ++frames;
        seconds = std::chrono::duration<double>(now - *first).count();
        if (seconds >= 1.0) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    });
    ASSERT_GE(seconds, 1.0);
    EXPECT_LE(static_cast<double>(frames) / seconds, 62.0)
        << frames << " frames in " << seconds << " s";
    EXPECT_GE(frames, 10);
    EXPECT_GT(presents, frames / 2) << "the picture was meant to change every frame";
}

// No input comes: the frames after the first must come by themselves while the picture
// changes, and stop once it is still.
TEST(WindowPacingTest, AFrameWhosePictureChangedIsFollowedByAnotherWithoutInput) {
    SmallWindow window;
    window.picture->AddComponent<MovesAFewTimes>().moves = 5;
    std::vector<bool> frames;
    std::thread quit([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        SmallWindow::Push(SDL_QUIT);
    });
    RunWindowLoop(window.platform, window.runtime,
                  [&](bool presented) { frames.push_back(presented); });
    quit.join();
    // Five frames that moved the picture (the first of them the first frame) and one that
    // found it still.
    ASSERT_GE(frames.size(), 6u);
    EXPECT_EQ(std::count(frames.begin(), frames.begin() + 5, true), 5);
    EXPECT_FALSE(frames[5]);
    // Then it waited for input until the quit.
    EXPECT_EQ(frames.size(), 6u);
}

// A finger resting on the window moves nothing: after the press's own frames the loop waits
// for the next event instead of drawing 60 frames a second of the same picture.
TEST(WindowPacingTest, AFingerHeldStillRunsNoFrames) {
    SmallWindow window;
    int frames = 0;
    std::atomic<int> seen{0};
    std::thread finger([&seen] {
        while (seen.load() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        SmallWindow::Push(SDL_MOUSEBUTTONDOWN);
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        SmallWindow::Push(SDL_QUIT);
    });
    RunWindowLoop(window.platform, window.runtime, [&](bool) { seen.store(++frames); });
    finger.join();
    EXPECT_TRUE(window.runtime.input().primaryHeld);
    // The first frame and the one after it, the press and the one after it; a held finger
    // at 60 frames a second would have run some 60 more.
    EXPECT_LE(frames, 6);
}

}  // namespace
}  // namespace app::testing
