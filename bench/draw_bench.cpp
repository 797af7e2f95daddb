// Drawing a frame while a train runs on a full board, on SDL's software renderer over a
// surface as the window's software path draws: each frame whole, and only what changed.
#include <benchmark/benchmark.h>

#include "snake_game.hpp"

#include <SDL2/SDL.h>

#include "engine/render/draw_list.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/main/game_controller.hpp"
#include "game/train/train_speed.hpp"
#include "platform/render/sdl_drawer.hpp"
#include "platform/render/sdl_handles.hpp"

namespace {

constexpr int kWidth = 540;  // the window's default size
constexpr int kHeight = 960;

// use: 0 draws each frame whole (as GL does), 1 only what changed (the window's software path).
void BM_DrawFrameTrainRunning(benchmark::State& state) {
    const engine::Vec2 screen{static_cast<float>(kWidth), static_cast<float>(kHeight)};
    bench::SnakeGame game(screen);
    if (!game.StartAndRun()) {
        state.SkipWithError("the snake does not run");
        return;
    }
    platform::SurfacePtr surface{
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888)};
    platform::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    platform::SdlDrawer drawer(*renderer, bench::kAssets,
                               state.range(0) == 1 ? platform::SdlDrawer::Use::Window
                                                   : platform::SdlDrawer::Use::Screenshots);
    // The pictures are made before the clock runs: this is the cost of a frame after that.
    drawer.Draw(game.runtime().BuildDrawList());
    SDL_RenderFlush(renderer.get());
    for (auto _ : state) {
        state.PauseTiming();
        game.Tick();
        if (game.controller().State() != game::GameStates::GoTrain) {
            game.StartAndRun();  // the train is home: lay the board again
        }
        const engine::DrawList frame = game.runtime().BuildDrawList();
        state.ResumeTiming();
        drawer.Draw(frame);
        SDL_RenderFlush(renderer.get());
    }
    state.counters["whole frames"] = static_cast<double>(drawer.stats().fullFrames);
}
BENCHMARK(BM_DrawFrameTrainRunning)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole frame while the train runs on the full board at the player's speed (1x or 4x): the
// frame's logic, its draw list and the drawing of what changed, as the window's software
// path does. At 4x the train moves four times as far a frame, so more of the board changes.
void BM_FrameTrainRunningAtSpeed(benchmark::State& state) {
    const engine::Vec2 screen{static_cast<float>(kWidth), static_cast<float>(kHeight)};
    bench::SnakeGame game(screen);
    game.container().Resolve<engine::PreferenceStore>().SetInt(game::TrainSpeed::TRAIN_SPEED_KEY,
                                                               static_cast<int>(state.range(0)));
    if (!game.StartAndRun()) {
        state.SkipWithError("the snake does not run");
        return;
    }
    platform::SurfacePtr surface{
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888)};
    platform::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    platform::SdlDrawer drawer(*renderer, bench::kAssets, platform::SdlDrawer::Use::Window);
    drawer.Draw(game.runtime().BuildDrawList());
    SDL_RenderFlush(renderer.get());
    for (auto _ : state) {
        game.Tick();
        drawer.Draw(game.runtime().BuildDrawList());
        SDL_RenderFlush(renderer.get());
        if (game.controller().State() != game::GameStates::GoTrain) {
            state.PauseTiming();
            game.StartAndRun();  // the train is home: lay the board again
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FrameTrainRunningAtSpeed)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
