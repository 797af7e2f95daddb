// The game's hot paths on a board filled by one long route: the route check, a frame of
// logic with a train of five on its way, and loading a level.
#include <benchmark/benchmark.h>

#include "bench_game.hpp"
#include "snake_game.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include "game/level/level_document.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/level_path.hpp"
#include "game/main/game_controller.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/route/checker_service.hpp"
#include "game/rules/level/tube_level.hpp"
#include "game/train/train_manager.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_manager.hpp"

namespace {

using bench::kSnake;
using bench::SnakeGame;

void BM_RouteCheckFullBoard(benchmark::State& state) {
    SnakeGame game;
    if (!game.StartAndRun()) {
        state.SkipWithError("the snake does not run");
        return;
    }
    engine::Container& c = game.container();
    const game::CheckerService::Board board{c.Resolve<game::TubeManager>().Objects(),
                                            c.Resolve<game::StationManager>().Objects(),
                                            c.Resolve<game::PortalManager>().Objects()};
    auto& checker = c.Resolve<game::CheckerService>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(checker.SolveBoard(board));
    }
    state.counters["pieces"] = static_cast<double>(board.pieces.size());
}
BENCHMARK(BM_RouteCheckFullBoard);

void BM_FrameLogicFullBoard(benchmark::State& state) {
    SnakeGame game;
    if (!game.StartAndRun()) {
        state.SkipWithError("the snake does not run");
        return;
    }
    for (auto _ : state) {
        game.Tick();
        if (game.controller().State() != game::GameStates::GoTrain) {
            // The train is home: lay the board again, off the clock.
            state.PauseTiming();
            game.StartAndRun();
            state.ResumeTiming();
        }
    }
    state.counters["trains"] =
        static_cast<double>(game.container().Resolve<game::TrainManager>().Objects().size());
}
BENCHMARK(BM_FrameLogicFullBoard);

void BM_LoadLevel(benchmark::State& state) {
    SnakeGame game;
    auto& levels = game.container().Resolve<game::LevelManager>();
    for (auto _ : state) {
        levels.LoadLevel(kSnake);
        state.PauseTiming();
        levels.ClearLevel();
        game.Tick();  // destruction happens at the end of a frame
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevel);

}  // namespace
