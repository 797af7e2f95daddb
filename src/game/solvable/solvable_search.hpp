#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "game/rules/solvable.hpp"

namespace game {

// One solvability check at a time, searched beside the frame loop: on a worker thread, so a
// frame never waits for it, or (a build without threads, the browser) at once within a few
// milliseconds, past which it cannot tell. A new question cancels the old one; the frame
// loop asks now and then whether the answer has come (Poll) and never blocks on it.
class SolvableSearch {
  public:
    // Without a thread, the search may take this long in the frame that asks.
    static constexpr double kInlineSeconds = 0.008;

    SolvableSearch() = default;
    // Cancels a search still running and waits for it to stop.
    ~SolvableSearch();
    SolvableSearch(const SolvableSearch&) = delete;
    SolvableSearch& operator=(const SolvableSearch&) = delete;

    // Starts checking the pieces laid on the board (the level as it starts); the answer to
    // an earlier question is dropped.
    void Ask(rules::LevelBoard board, std::vector<rules::Placement> laid,
             rules::SolvableOptions options);
    // The answer to the last question, once, when it has come.
    std::optional<rules::SolvableAnswer> Poll();
    bool Searching() const { return current_ != nullptr; }

  private:
    struct Search {
        std::atomic<bool> done{false};
        std::atomic<bool> stop{false};
        rules::SolvableAnswer answer;
    };

    void Retire();

    std::shared_ptr<Search> current_;
    std::thread worker_;
    std::vector<std::pair<std::shared_ptr<Search>, std::thread>> retired_;
};

}  // namespace game
