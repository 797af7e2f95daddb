#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/rules/level/tube_level.hpp"
#include "game/rules/solver.hpp"

namespace game {

// The solver's verdict on the board being edited, searched on a worker thread so the frame
// loop never waits for it. A new board cancels the search of the old one; the frame loop
// asks now and then whether the verdict has come (Poll) and never blocks on it.
class SolverVerdict {
  public:
    // Solutions are counted up to this many.
    static constexpr std::uint64_t kCap = 100;

    SolverVerdict() = default;
    // Searches with these options (cap, state budget); the verdict's own cancel hook is added.
    explicit SolverVerdict(rules::SolverOptions options) : options_(std::move(options)) {}
    // Cancels a search still running and waits for it to stop.
    ~SolverVerdict();
    SolverVerdict(const SolverVerdict&) = delete;
    SolverVerdict& operator=(const SolverVerdict&) = delete;

    // Searches the level unless the board named key is the one searched or known already.
    void Request(const TubeLevel& level, const std::string& key);
    // The verdict on the board last requested, once the search is done; nothing while it runs.
    const rules::SolveReport* Poll();
    // The board the verdict (or the search running) is about.
    const std::string& Key() const { return key_; }
    bool Searching() const;

    // The process's searches whose threads have not ended, and those that ended cancelled
    // (a newer board, or their owner going): what a verdict leaves behind.
    static std::size_t Running() { return running_.load(); }
    static std::size_t Cancelled() { return cancelled_.load(); }

    // The verdict in a line for the panel.
    static std::string Describe(const rules::SolveReport& report);
    // Whether the verdict says the board cannot be solved (a level that cannot be played
    // at all included); false while nothing is known.
    static bool Unsolvable(const rules::SolveReport& report);

  private:
    struct Search {
        std::atomic<bool> done{false};
        std::atomic<bool> stop{false};  // asked to wind down
        rules::SolveReport report;
    };

    // Cancels the search running and keeps it to be joined once it has stopped.
    void Retire();
    void JoinFinished();

    std::string key_;
    std::shared_ptr<Search> current_;
    std::thread worker_;
    // Cancelled searches wind down on their own; they are joined once they have.
    std::vector<std::pair<std::shared_ptr<Search>, std::thread>> retired_;
    std::optional<rules::SolveReport> known_;
    rules::SolverOptions options_{.cap = kCap};

    static inline std::atomic<std::size_t> running_{0};
    static inline std::atomic<std::size_t> cancelled_{0};
};

}  // namespace game
