// The first frames a player waits for, drawn headless into the offscreen frame buffer with
// every picture and text rasterised: a fresh game's first frame, and a level's first frame
// from the press that starts it.
#include <benchmark/benchmark.h>

#include "bench_game.hpp"

#include <memory>

#include "engine/render/draw_list.hpp"
#include "game/level/level_path.hpp"
#include "game/main/game_controller.hpp"
#include "game/rules/level/level_package.hpp"
#include "platform/headless/frame_buffer.hpp"
#include "platform/headless/headless_platform.hpp"

namespace {

const game::LevelPath kFirstLevel(0, game::LevelPackage::SIMPLE);
const game::LevelPath kSecondLevel(1, game::LevelPackage::SIMPLE);

// Run at the headless phone size and at the window's default.
engine::Vec2 Screen(const benchmark::State& state) {
    return {static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);
}

std::unique_ptr<platform::FrameBuffer> FreshFrameBuffer(const benchmark::State& state) {
    return platform::MakeFrameBuffer(bench::kAssets, Screen(state));
}

void DrawFrame(bench::BenchGame& game, platform::FrameBuffer& buffer) {
    const engine::DrawList frame = game.runtime().BuildDrawList();
    buffer.Draw(frame);
    benchmark::DoNotOptimize(frame.commands.size());
}

// A fresh game with its title screen drawn on a fresh buffer; no buffer when none can be made.
struct TitleOnBuffer {
    std::unique_ptr<bench::BenchGame> game;  // first, so it goes before its buffer
    std::unique_ptr<platform::FrameBuffer> buffer;
};

TitleOnBuffer FreshTitle(const benchmark::State& state) {
    TitleOnBuffer title{nullptr, FreshFrameBuffer(state)};
    if (title.buffer) {
        title.game = std::make_unique<bench::BenchGame>(Screen(state));
        DrawFrame(*title.game, *title.buffer);
    }
    return title;
}

// Launch to the title screen on the buffer: settings, scene, first frame of logic, drawing.
void BM_FirstFrameHeadless(benchmark::State& state) {
    for (auto _ : state) {
        TitleOnBuffer title = FreshTitle(state);
        if (!title.buffer) {
            state.SkipWithError("no frame buffer");
            return;
        }
        state.PauseTiming();
        title = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrameHeadless)->Apply(Sizes);

// The title screen is on the buffer (its pictures made); the clock runs from the press that
// starts the first level to that level's first frame, its pictures rasterised for it.
void BM_LevelStartFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TitleOnBuffer title = FreshTitle(state);
        if (!title.buffer) {
            state.SkipWithError("no frame buffer");
            return;
        }
        state.ResumeTiming();

        title.game->controller().StartGame(kFirstLevel);
        title.game->Tick();
        DrawFrame(*title.game, *title.buffer);

        state.PauseTiming();
        if (title.game->controller().State() == game::GameStates::WaitingToStart) {
            state.SkipWithError("the level did not start");
        }
        title = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelStartFirstFrame)->Apply(Sizes);

// The same after another level was played: the board's pictures are made already.
void BM_LevelStartFirstFrameAgain(benchmark::State& state) {
    auto buffer = FreshFrameBuffer(state);
    if (!buffer) {
        state.SkipWithError("no frame buffer");
        return;
    }
    bench::BenchGame game(Screen(state));
    DrawFrame(game, *buffer);
    game.controller().StartGame(kSecondLevel);
    game.Tick();
    DrawFrame(game, *buffer);
    for (auto _ : state) {
        game.controller().StartGame(kFirstLevel);
        game.Tick();
        DrawFrame(game, *buffer);
    }
}
BENCHMARK(BM_LevelStartFirstFrameAgain)->Apply(Sizes);

}  // namespace
