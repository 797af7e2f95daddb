// Reading hostile but well-formed text: the time must grow in step with the size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/log.hpp"
#include "engine/storage/disk_storage.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/storage/safe_json.hpp"
#include "game/level/level_check.hpp"
#include "game/level/level_document.hpp"

namespace {

// A level whose "stones" array holds n empty objects (400,000 of them make 1.2 MB).
std::string EmptyObjectsLevel(std::int64_t n) {
    // For n = 2 the text is {"stations":[],"stones":[{},{}]}; for n = 0 the array is empty and the
    // text is still valid JSON.
    std::string text = R"({"stations":[],"stones":[)";
    for (std::int64_t i = 0; i < n; ++i) {
        text += i == 0 ? "{}" : ",{}";
    }
    return text + "]}";
}

void BM_JsonArrayOfEmptyObjects(benchmark::State& state) {
    const std::string text = EmptyObjectsLevel(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::ParseJsonSafely(text, "bench", nullptr));
    }
    // Each pass reads the whole text once, so bytes are passes times its size.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}
// The sizes are both ends and the powers of 4 between them: 25000, 65536, 262144 and 400000.
// Complexity fits the times to a straight line in n.
BENCHMARK(BM_JsonArrayOfEmptyObjects)
    ->RangeMultiplier(4)
    ->Range(25000, 400000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_LevelCheckOfEmptyObjects(benchmark::State& state) {
    const std::string text = EmptyObjectsLevel(state.range(0));
    for (auto _ : state) {
        // A new level for each pass, so no pass starts from what an earlier one filled in.
        game::TubeLevel level;
        benchmark::DoNotOptimize(game::LevelCheck::CheckDocument(text, "bench", level));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LevelCheckOfEmptyObjects)
    ->RangeMultiplier(4)
    ->Range(25000, 400000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

std::string ManyKeys(std::int64_t n) {
    std::string text = "{";
    for (std::int64_t i = 0; i < n; ++i) {
        // The comma goes before every key but the first, so none trails: key_0 holds 0, key_1
        // holds 1, and so on.
        text += (i == 0 ? "\n  \"key_" : ",\n  \"key_") + std::to_string(i) +
                "\": " + std::to_string(i);
    }
    return text + "\n}\n";
}

// A preference file of n keys (100,000 make 1.9 MB) read by the store at start, then the
// catalogue's kind of lookups.
void BM_PreferenceFileOfManyKeys(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tracklay-bench-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The file is closed when this statement ends, so the store finds it complete.
    std::ofstream(folder / engine::PreferenceStore::kFileName) << ManyKeys(state.range(0));
    engine::DiskStorage storage;
    for (auto _ : state) {
        // Constructed inside the loop, so reading the file is part of the measured time.
        const engine::PreferenceStore store(storage, folder);
        std::int32_t sum = 0;
        // The keys reach 399 * 97 = 38703. With 6250 keys only i up to 64 (key_6208) finds one and
        // the other 335 lookups miss; with 100000 all are found. The sum then is 7740600, well
        // within 32 bits.
        for (int i = 0; i < 400; ++i) {
            sum += store.GetInt("key_" + std::to_string(i * 97));
        }
        benchmark::DoNotOptimize(sum);
    }
    std::filesystem::remove_all(folder);
    state.SetComplexityN(state.range(0));
}
// Fitted to n log n, not to n as the readers above are.
BENCHMARK(BM_PreferenceFileOfManyKeys)
    ->RangeMultiplier(4)
    ->Range(6250, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace
