// The player's solvability check on the shipped level whose search is the largest: nothing
// laid, half the solution laid, and the whole solution with one piece turned wrong (the
// answer "Not this way" and the search for the fewest pieces to lift).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/hardest_level.hpp"
#include "game/rules/solvable.hpp"

namespace {

using game::rules::Placement;

void BM_SolvableCheckLargestBoard(benchmark::State& state) {
    std::string name;
    const tools::BoardModel board = bench::HardestShippedLevel(name);
    const std::vector<Placement>& solution = board.storedSolution;
    std::vector<Placement> laid;
    game::rules::SolvableOptions options;
    switch (state.range(0)) {
        case 0:
            state.SetLabel(name + ", nothing laid");
            break;
        case 1:
            laid.assign(solution.begin(), solution.begin() + solution.size() / 2);
            state.SetLabel(name + ", half the solution laid");
            break;
        default:
            laid = solution;
            laid[laid.size() / 2].rotate = (laid[laid.size() / 2].rotate + 1) % 4;
            options.wantLift = true;
            state.SetLabel(name + ", one piece turned wrong, with the pieces to lift");
            break;
    }
    std::size_t states = 0;
    for (auto _ : state) {
        const auto answer = game::rules::CheckSolvable(board, laid, options);
        states = answer.states;
        benchmark::DoNotOptimize(answer);
    }
    state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_SolvableCheckLargestBoard)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
