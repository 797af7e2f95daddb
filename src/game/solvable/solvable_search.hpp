#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "game/rules/solvable.hpp"

namespace game {

// One solvability check at a time, searched beside the frame loop: on a worker thread, so a
// frame never waits for it, or (a build without threads, the browser) a slice of a few
// milliseconds in each frame that polls it, going on where the last slice stopped, until
// the answer is there. A new question cancels the old one; the frame loop asks now and then
// whether the answer has come (Poll) and never blocks on it.
class SolvableSearch {
  public:
    // Without a thread, the search takes this long in each frame that polls it.
    static constexpr double kSliceSeconds = 0.004;

    // threads false: always a slice a frame, as where no thread can be started.
    explicit SolvableSearch(bool threads = true) : threads_(threads) {}
    // Cancels a search still running and waits for it to stop.
    ~SolvableSearch();
    SolvableSearch(const SolvableSearch&) = delete;
    SolvableSearch& operator=(const SolvableSearch&) = delete;

    // Starts checking the pieces laid on the board (the level as it starts); the answer to
    // an earlier question is dropped.
    void Ask(rules::LevelBoard board, std::vector<rules::Placement> laid,
             rules::SolvableOptions options);
    // The answer to the last question, once, when it has come. Without a thread each call
    // first searches on for a slice (the frame loop calls it once a frame).
    std::optional<rules::SolvableAnswer> Poll();
    bool Searching() const { return current_ != nullptr || sliced_ != nullptr; }
    // Slices searched for the last question without a thread (0 with one).
    int Slices() const { return slices_; }

  private:
    struct Search {
        std::atomic<bool> done{false};
        std::atomic<bool> stop{false};
        rules::SolvableAnswer answer;
    };

    void Retire();
    // One slice of the search without a thread: whether the answer is there.
    bool Slice();

    bool threads_ = true;
    std::shared_ptr<Search> current_;
    std::thread worker_;
    std::vector<std::pair<std::shared_ptr<Search>, std::thread>> retired_;
    std::unique_ptr<rules::SolvableCheck> sliced_;
    int slices_ = 0;
};

}  // namespace game
