#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <optional>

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

}  // namespace
}  // namespace app::testing
