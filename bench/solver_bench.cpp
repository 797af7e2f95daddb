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

}  // namespace
