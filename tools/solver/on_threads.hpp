#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace tools {

// Runs each(0) .. each(count - 1) on a few threads, each taking the next index in turn; back
// when all are done. each guards what it shares.
template <typename Each>
void OnThreads(std::size_t count, unsigned threads, const Each& each) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            each(i);
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < std::max(1u, threads); ++t) {
        workers.emplace_back(work);
    }
    for (std::thread& w : workers) {
        w.join();
    }
}

}  // namespace tools
