// The player's solvability check on the shipped level whose search is the largest: nothing
// laid, half the solution laid, and the whole solution with one piece turned wrong (the
// answer "Not this way" and the search for the fewest pieces to lift); and the same searched
// as the browser searches it, a slice of a few milliseconds a frame (the slices it takes and
// the longest one).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "bench/hardest_level.hpp"
#include "game/rules/solvable.hpp"
#include "game/solvable/solvable_search.hpp"

namespace {

using game::rules::Placement;

struct Question {
    tools::BoardModel board;
    std::vector<Placement> laid;
    game::rules::SolvableOptions options;
};

Question Asked(benchmark::State& state) {
    std::string name;
    Question q{bench::HardestShippedLevel(name), {}, {}};
    const std::vector<Placement>& solution = q.board.storedSolution;
    std::vector<Placement>& laid = q.laid;
    game::rules::SolvableOptions& options = q.options;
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
    return q;
}

void BM_SolvableCheckLargestBoard(benchmark::State& state) {
    const Question q = Asked(state);
    std::size_t states = 0;
    for (auto _ : state) {
        const auto answer = game::rules::CheckSolvable(q.board, q.laid, q.options);
        states = answer.states;
        benchmark::DoNotOptimize(answer);
    }
    state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_SolvableCheckLargestBoard)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Searched without a thread, as in the browser: the whole time, the slices and the longest
// slice (each stops once its few milliseconds are spent, a few hundred states later).
void BM_SolvableCheckLargestBoardSliced(benchmark::State& state) {
    const Question q = Asked(state);
    double slices = 0;
    double longest = 0;
    for (auto _ : state) {
        game::SolvableSearch search(false);
        search.Ask(q.board, q.laid, q.options);
        std::optional<game::rules::SolvableAnswer> answer;
        while (!answer) {
            const auto start = std::chrono::steady_clock::now();
            answer = search.Poll();
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            longest = std::max(longest, took.count());
        }
        slices = search.Slices();
        benchmark::DoNotOptimize(answer);
    }
    state.counters["slices"] = slices;
    state.counters["longest_slice_ms"] = longest;
}
BENCHMARK(BM_SolvableCheckLargestBoardSliced)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
