// Memory over a long session: the game headless as the executable builds it, played round
// after round (a level started, laid piece by piece through the inventory, its train driven
// home, the congratulation answered). The resident memory after the first 100 rounds (every
// cache filled) against after the last: what grows for as long as the game runs.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "app/headless_game.hpp"
#include "bench_game.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/disk_storage.hpp"
#include "game/main/game_controller.hpp"
#include "game/menu/dialog/confirm_dialog_controller.hpp"

namespace {

// Counted page by page (smaps_rollup): the kernel's running counters (statm) are kept per
// CPU and can be megabytes off.
double ResidentMegabytes() {
    double kilobytes = 0.0;
    if (std::FILE* rollup = std::fopen("/proc/self/smaps_rollup", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, rollup) != nullptr) {
            if (std::strncmp(line, "Rss:", 4) == 0) {
                kilobytes = std::strtod(line + 4, nullptr);
                break;
            }
        }
        std::fclose(rollup);
    }
    return kilobytes / 1024.0;
}

double HeapInUseMegabytes() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// One round; false when the level did not complete.
bool PlayRound(app::HeadlessGame& game) {
    game.runner().RunLine("start SIMPLE/0");
    game.runner().Frames(2);  // the inventory row is filled
    game.runner().RunLine("solve");
    for (int frame = 0; frame < 60 * 60; ++frame) {
        if (game.controller().State() == game::GameStates::LevelComplete) {
            break;
        }
        game.runner().Frame();
    }
    if (game.controller().State() != game::GameStates::LevelComplete) {
        return false;
    }
    // "Menu": back to the title screen, where the next round starts.
    for (int frame = 0;
         frame < 600 && game.controller().State() != game::GameStates::WaitingToStart; ++frame) {
        engine::GameObject* dialog = game.runtime().scene().Find("CongradulationDialog");
        if (auto* answer =
                dialog != nullptr ? dialog->GetComponent<game::ConfirmDialogController>() : nullptr;
            answer != nullptr && !answer->answered()) {
            answer->Decline();
        }
        game.runner().Frame();
    }
    game.runner().Frames(30);  // the play screen slides away
    return game.controller().State() == game::GameStates::WaitingToStart;
}

void BM_ResidentMemoryOverRoundsOfPlay(benchmark::State& state) {
    const int rounds = static_cast<int>(state.range(0));
    constexpr int kWarmUp = 100;
    engine::Log::SetConsole(false);
    engine::DiskStorage disk;
    double warm = 0.0;
    double last = 0.0;
    double heapWarm = 0.0;
    double heapLast = 0.0;
    for (auto _ : state) {
        app::HeadlessGame game(disk, bench::kAssets, "bench-memory");
        game.Start();
        for (int round = 1; round <= rounds; ++round) {
            bool played = false;
            try {
                played = PlayRound(game);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "round %d: %s\n", round, e.what());
            }
            if (!played) {
                state.SkipWithError(
                    ("round " + std::to_string(round) + " did not complete").c_str());
                return;
            }
            if (round == kWarmUp) {
                warm = ResidentMegabytes();
                heapWarm = HeapInUseMegabytes();
            }
        }
        last = ResidentMegabytes();
        heapLast = HeapInUseMegabytes();
    }
    state.counters["rss_mb_after_100"] = warm;
    state.counters["rss_mb_at_end"] = last;
    state.counters["rss_growth_mb"] = last - warm;
    state.counters["heap_growth_mb"] = heapLast - heapWarm;
}
BENCHMARK(BM_ResidentMemoryOverRoundsOfPlay)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
