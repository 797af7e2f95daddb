/*
 * Runs the level solver on a background thread and turns its report into a verdict and a line of
 * text. Request starts a search for a new key and retires the one before it, and Poll, called
 * repeatedly, picks up the report once it is done. The thread and its owner share a Search object,
 * whose stop flag goes one way and whose done flag comes back. The report may be read only after
 * done is seen.
 */
#include "game/editor/solver_verdict.hpp"

#include <algorithm>
#include <utility>

namespace game {

// A plain thread with a stop flag of its own: the browser's standard library has no jthread.
SolverVerdict::~SolverVerdict() {
    if (current_) {
        current_->stop.store(true, std::memory_order_release);
    }
    // All stop flags are set before the first join, so the searches wind down together instead of
    // one after another.
    for (auto& [search, thread] : retired_) {
        search->stop.store(true, std::memory_order_release);
    }
    // The threads use this object's counters, so each must be joined before the members go;
    // destroying a joinable std::thread would also end the program.
    if (worker_.joinable()) {
        worker_.join();
    }
    for (auto& [search, thread] : retired_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void SolverVerdict::Request(const TubeLevel& level, const std::string& key) {
    // Only the key is compared, not the level, so a changed board needs a changed key to be
    // searched again.
    if (key == key_ && (current_ || known_)) {
        return;
    }
    Retire();
    key_ = key;
    known_.reset();
    auto search = std::make_shared<Search>();
    current_ = search;
    // Counted before the thread starts, so its own decrement cannot come first; the catch below
    // takes the count back when no thread could be made.
    running_.fetch_add(1);
    try {
        // Level and options are copied into the thread, so the caller may change its level while
        // the search runs.
        worker_ = std::thread([search, level, options = options_]() mutable {
            options.cancel = [search] { return search->stop.load(std::memory_order_acquire); };
            search->report = rules::Solve(level, options);
            if (search->report.cancelled) {
                cancelled_.fetch_add(1);
            }
            // Set after the report is complete: the release here pairs with the acquire in Poll,
            // which makes the whole report visible there.
            search->done.store(true, std::memory_order_release);
            running_.fetch_sub(1);
        });
    } catch (...) {
        running_.fetch_sub(1);
        throw;
    }
}

void SolverVerdict::Retire() {
    if (worker_.joinable()) {
        current_->stop.store(true, std::memory_order_release);
        // The search and its thread move together, since JoinFinished needs the done flag to know
        // when that thread can be joined.
        retired_.emplace_back(std::move(current_), std::move(worker_));
    }
    current_.reset();
    JoinFinished();
}

// Joins only what has finished, so the frame never waits for a search to notice.
void SolverVerdict::JoinFinished() {
    std::erase_if(retired_, [](auto& entry) {
        if (!entry.first->done.load(std::memory_order_acquire)) {
            return false;
        }
        entry.second.join();
        return true;
    });
}

// Returns null until a report is known. The pointer leads into known_, so it holds until Request
// is given a different key.
const rules::SolveReport* SolverVerdict::Poll() {
    if (current_ && current_->done.load(std::memory_order_acquire)) {
        worker_.join();
        known_ = std::move(current_->report);
        current_.reset();
    }
    JoinFinished();
    return known_ ? &*known_ : nullptr;
}

bool SolverVerdict::Searching() const {
    return current_ != nullptr;
}

// A search cut short without a solution proves nothing, so it does not count as unsolvable.
bool SolverVerdict::Unsolvable(const rules::SolveReport& report) {
    return !report.problem.empty() || (report.complete && !report.solvable);
}

std::string SolverVerdict::Describe(const rules::SolveReport& report) {
    if (!report.problem.empty()) {
        return report.problem;  // says itself why the board cannot be played
    }
    if (report.solvable) {
        // A count that reaches kCap is shown as the cap with a plus, meaning at least that many.
        const std::string count = report.solutions >= kCap ? std::to_string(kCap) + "+"
                                                           : std::to_string(report.solutions);
        const std::string layouts =
            report.routes >= kCap ? std::to_string(kCap) + "+" : std::to_string(report.routes);
        // A shipped level has one railway; its layouts may be more (straights swapped).
        const std::string railways = std::to_string(report.railways) +
                                     (report.railwaysComplete ? "" : "+") +
                                     (report.railways == 1 ? " railway, " : " railways, ");
        return "Solvable: " + count + (report.solutions == 1 ? " solution" : " solutions") + " (" +
               railways + layouts + (report.routes == 1 ? " layout" : " layouts") + "), fewest " +
               std::to_string(report.minPieces) + " pieces, longest " +
               std::to_string(report.maxLength) + (report.complete ? "" : " (search cut short)");
    }
    if (!report.complete) {
        return "Solver: no solution found before the search was cut short";
    }
    return "Not solvable with these pieces";
}

}  // namespace game
