// The game's hot paths on a board filled by one long route: the route check, a frame of
// logic with a train of five on its way, and loading a level.
#include <benchmark/benchmark.h>

#include "bench_game.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include "game/level/dto/tube_level.hpp"
#include "game/level/level_document.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/level_path.hpp"
#include "game/main/checker_service.hpp"
#include "game/main/game_controller.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/train/train_manager.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_manager.hpp"

namespace {

using game::InventoryDto;
using game::TubeProjectionType;
using game::TubeType;

const game::LevelPath kSnake(0, game::LevelPackage::SIMPLE);

InventoryDto Laid(TubeType type, int x, int y, int rotate) {
    return InventoryDto(type, {x, y}, rotate, TubeProjectionType::STATIC);
}

// Every one of the 108 cells: the start station at the bottom left, a snake of laid pieces
// row by row (right, up, left, up, ...) and the finish station at the top left.
game::TubeLevel SnakeLevel() {
    game::TubeLevel level;
    level.levelPackage = game::LevelPackage::SIMPLE;
    level.stations.emplace_back(game::StationType::SIMPLE, game::Vector2Int{0, 0}, 0);
    level.stations.emplace_back(game::StationType::SIMPLE, game::Vector2Int{0, 11}, 0);
    auto& pieces = level.inventory;
    pieces.push_back(Laid(TubeType::LINE3, 2, 0, 0));
    pieces.push_back(Laid(TubeType::LINE3, 5, 0, 0));
    pieces.push_back(Laid(TubeType::ANGEL, 8, 0, 3));  // left to up
    for (int y = 1; y <= 10; ++y) {
        const bool leftwards = y % 2 == 1;
        pieces.push_back(Laid(TubeType::ANGEL, 8, y, leftwards ? 0 : 3));  // down-left / left-up
        pieces.push_back(Laid(TubeType::LINE4, 4, y, 0));
        pieces.push_back(Laid(TubeType::LINE3, 1, y, 0));
        pieces.push_back(Laid(TubeType::ANGEL, 0, y, leftwards ? 2 : 1));  // right-up / down-right
    }
    pieces.push_back(Laid(TubeType::ANGEL, 8, 11, 0));
    pieces.push_back(Laid(TubeType::LINE3, 5, 11, 0));
    pieces.push_back(Laid(TubeType::LINE3, 2, 11, 0));
    return level;
}

// A headless game whose data folder holds the snake as SIMPLE/0, with four wagons bought.
class SnakeGame : public bench::BenchGame {
  public:
    SnakeGame() : BenchGame(kSnake, SnakeLevel(), 4) {}
    bool StartAndRun() { return BenchGame::StartAndRun(kSnake); }
};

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
