/*
 * Runs a solvability check without holding up the frame loop, on a worker thread or, when none can
 * start, in short slices. Ask first retires the earlier search, then starts a thread with its own
 * shared Search record, or builds sliced_ for Poll to advance. Poll hands the answer out once and
 * clears the state that Searching looks at. Cancelled threads wait in retired_ until a later Ask
 * or the destructor joins them.
 */
#include "game/solvable/solvable_search.hpp"

#include <chrono>
#include <system_error>
#include <utility>

namespace game {

SolvableSearch::~SolvableSearch() {
    // The running search is told to stop first, so the joins below wait only for it to notice.
    Retire();
    for (auto& [search, thread] : retired_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

// Moves the current thread aside without waiting for it. This also leaves worker_ empty, which Ask
// needs: assigning to a std::thread that is still joinable ends the program.
void SolvableSearch::Retire() {
    if (current_ != nullptr) {
        current_->stop = true;
    }
    if (worker_.joinable()) {
        retired_.emplace_back(current_, std::move(worker_));
    }
    current_.reset();
    // Searches that have wound down are joined; the others go on winding down.
    for (auto it = retired_.begin(); it != retired_.end();) {
        // done is set as the last step of the thread's work, so this join is short.
        if (it->first == nullptr || it->first->done) {
            if (it->second.joinable()) {
                it->second.join();
            }
            it = retired_.erase(it);
        } else {
            ++it;
        }
    }
}

void SolvableSearch::Ask(rules::LevelBoard board, std::vector<rules::Placement> laid,
                         rules::SolvableOptions options) {
    Retire();
    sliced_.reset();
    slices_ = 0;
    if (threads_) {
        auto search = std::make_shared<Search>();
        // The thread holds its own share of the Search record, so a cancelled one can go on
        // writing there after current_ has been reset or replaced.
        const auto run = [search](const rules::LevelBoard& b,
                                  const std::vector<rules::Placement>& l,
                                  rules::SolvableOptions o) {
            const std::function<bool()> outer = o.cancel;
            // The caller's own cancel test is kept and asked as well; an empty one is skipped.
            o.cancel = [search, outer] { return search->stop.load() || (outer && outer()); };
            search->answer = rules::CheckSolvable(b, l, o);
            // Set after the answer is written: Poll reads the answer only once it has seen this
            // flag.
            search->done = true;
        };
        try {
            // Copies: a thread that cannot start must leave them for the search here.
            worker_ = std::thread(run, board, laid, options);
            current_ = search;
            return;
        } catch (const std::system_error&) {
            // Remembered for later questions, which then go straight to slices.
            threads_ = false;  // none here (the browser): a slice a frame from now on
        }
    }
    // Searched by Poll, a slice each frame (the first in the frame that asks).
    sliced_ = std::make_unique<rules::SolvableCheck>(std::move(board), std::move(laid),
                                                     std::move(options));
}

// The deadline is passed as a stop test, so a slice can run past 4 ms by as long as the check
// takes to ask it again.
bool SolvableSearch::Slice() {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(kSliceSeconds);
    ++slices_;
    return sliced_->Run([until] { return std::chrono::steady_clock::now() > until; });
}

std::optional<rules::SolvableAnswer> SolvableSearch::Poll() {
    if (sliced_ != nullptr) {
        if (!Slice()) {
            return std::nullopt;
        }
        rules::SolvableAnswer answer = std::move(sliced_->Answer());
        sliced_.reset();
        return answer;
    }
    if (current_ == nullptr || !current_->done) {
        return std::nullopt;
    }
    if (worker_.joinable()) {
        worker_.join();
    }
    // Taken out and the record dropped, so the next Poll returns nothing until a new question is
    // asked.
    rules::SolvableAnswer answer = std::move(current_->answer);
    current_.reset();
    return answer;
}

}  // namespace game
