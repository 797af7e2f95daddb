#include "game/solvable/solvable_search.hpp"

#include <chrono>
#include <system_error>
#include <utility>

namespace game {

SolvableSearch::~SolvableSearch() {
    Retire();
    for (auto& [search, thread] : retired_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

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
    auto search = std::make_shared<Search>();
    current_ = search;
    const auto run = [search](const rules::LevelBoard& b, const std::vector<rules::Placement>& l,
                              rules::SolvableOptions o) {
        const std::function<bool()> outer = o.cancel;
        o.cancel = [search, outer] { return search->stop.load() || (outer && outer()); };
        search->answer = rules::CheckSolvable(b, l, o);
        search->done = true;
    };
    try {
        // Copies: a thread that cannot start must leave them for the search here.
        worker_ = std::thread(run, board, laid, options);
    } catch (const std::system_error&) {
        // No threads here: search now, for a few milliseconds at most.
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(kInlineSeconds);
        options.cancel = [until] { return std::chrono::steady_clock::now() > until; };
        run(board, laid, options);
    }
}

std::optional<rules::SolvableAnswer> SolvableSearch::Poll() {
    if (current_ == nullptr || !current_->done) {
        return std::nullopt;
    }
    if (worker_.joinable()) {
        worker_.join();
    }
    rules::SolvableAnswer answer = std::move(current_->answer);
    current_.reset();
    return answer;
}

}  // namespace game
