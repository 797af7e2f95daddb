#include <benchmark/benchmark.h>

#include "bench/hardest_level.hpp"
#include "tools/solver/solver.hpp"

namespace {

void BM_SolveHardestShippedLevel(benchmark::State& state) {
    std::string name;
    const tools::BoardModel board = bench::HardestShippedLevel(name);
    state.SetLabel(name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tools::Solve(board));
    }
}
BENCHMARK(BM_SolveHardestShippedLevel)->Unit(benchmark::kMicrosecond);

// The same search without counting railways (the game's solvability check asks so).
void BM_SolveHardestShippedLevelWithoutRailways(benchmark::State& state) {
    std::string name;
    const tools::BoardModel board = bench::HardestShippedLevel(name);
    state.SetLabel(name);
    tools::SolverOptions options;
    options.railways = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tools::Solve(board, options));
    }
}
BENCHMARK(BM_SolveHardestShippedLevelWithoutRailways)->Unit(benchmark::kMicrosecond);

// Its difficulty: the search from the start and the searches from the finish.
void BM_DifficultyOfHardestShippedLevel(benchmark::State& state) {
    std::string name;
    const tools::BoardModel board = bench::HardestShippedLevel(name);
    state.SetLabel(name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tools::DifficultyOf(board));
    }
}
BENCHMARK(BM_DifficultyOfHardestShippedLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
