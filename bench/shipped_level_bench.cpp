// The largest shipped level (the most pieces in its inventory) in a headless game scene:
// loading it as the game does, and the route check with its stored solution laid.
#include <benchmark/benchmark.h>

#include "bench_game.hpp"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "game/level/level_document.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/level_path.hpp"
#include "game/main/game_controller.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/route/checker_service.hpp"
#include "game/rules/level/level_package.hpp"
#include "game/rules/level/tube_level.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_manager.hpp"

namespace {

struct ShippedLevel {
    game::LevelPath path{0, game::LevelPackage::TUTORIAL};
    game::TubeLevel level;
};

std::optional<int> LevelNumber(const std::string& stem) {
    int number = 0;
    const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
    if (stem.empty() || error != std::errc{} || end != stem.data() + stem.size()) {
        return std::nullopt;
    }
    return number;
}

// Read from the level folders each run: the levels change more often than this file.
std::optional<ShippedLevel> LargestShippedLevel() {
    std::optional<ShippedLevel> largest;
    for (const game::LevelPackage package : game::LevelPackageExtension::kAll) {
        const std::filesystem::path folder = bench::kAssets / "Resources" / "Levels" /
                                             game::LevelPackageExtension::ToString(package);
        std::error_code ec;
        for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
            const auto number = LevelNumber(item.path().stem().string());
            if (!number || item.path().extension() != ".json") {
                continue;
            }
            std::ifstream in(item.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            std::string error;
            auto level = game::LevelDocument::Parse(text.str(), item.path().string(), &error);
            if (level && (!largest || level->inventory.size() > largest->level.inventory.size())) {
                largest = ShippedLevel{game::LevelPath(*number, package), std::move(*level)};
            }
        }
    }
    return largest;
}

void BM_LoadLargestShippedLevel(benchmark::State& state) {
    const auto largest = LargestShippedLevel();
    if (!largest) {
        state.SkipWithError("no shipped level");
        return;
    }
    bench::BenchGame game;
    // The inventory buttons go into the game menu, which the start opens.
    game.controller().StartGame(largest->path);
    game.Tick();
    auto& levels = game.container().Resolve<game::LevelManager>();
    for (auto _ : state) {
        state.PauseTiming();
        levels.ClearLevel();
        game.Tick();  // destruction happens at the end of a frame
        state.ResumeTiming();
        levels.LoadLevel(largest->path);
    }
    state.SetLabel(largest->path.GetPath());
    state.counters["inventory"] = static_cast<double>(largest->level.inventory.size());
}
BENCHMARK(BM_LoadLargestShippedLevel);

// The stored solution is laid by the level itself: its pieces become level-laid ones, which
// the check treats alike, so the level starts solved.
void BM_RouteCheckLargestShippedLevel(benchmark::State& state) {
    const auto largest = LargestShippedLevel();
    if (!largest) {
        state.SkipWithError("no shipped level");
        return;
    }
    game::TubeLevel solved = largest->level;
    for (game::InventoryDto& entry : solved.inventory) {
        if (entry.projection == game::TubeProjectionType::SIMPLE) {
            entry.projection = game::TubeProjectionType::STATIC;
        }
    }
    {
        bench::BenchGame game(largest->path, solved);
        game.StartAndRun(largest->path);
        engine::Container& c = game.container();
        const game::CheckerService::Board board{c.Resolve<game::TubeManager>().Objects(),
                                                c.Resolve<game::StationManager>().Objects(),
                                                c.Resolve<game::PortalManager>().Objects()};
        auto& checker = c.Resolve<game::CheckerService>();
        if (game.controller().State() != game::GameStates::GoTrain || !checker.SolveBoard(board)) {
            state.SkipWithError("the stored solution does not pass the route check");
        } else {
            for (auto _ : state) {
                benchmark::DoNotOptimize(checker.SolveBoard(board));
            }
        }
        state.SetLabel(largest->path.GetPath());
        state.counters["pieces"] = static_cast<double>(board.pieces.size());
    }
}
BENCHMARK(BM_RouteCheckLargestShippedLevel);

}  // namespace
