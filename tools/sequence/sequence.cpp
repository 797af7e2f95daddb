/*
 * Chooses a distinct candidate for each level of a package so that the summed distance from a
 * target curve is least. Targets gives the curve; Sequence turns it into a cost matrix, levels as
 * rows and candidates as columns, writes the pins over it and hands it to Assign. Pins must come
 * last, because they replace costs already computed. Nothing is kept between calls.
 */
#include "tools/sequence/sequence.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tools {
namespace {

constexpr double kNoDecision = 50;  // the cost of a level from the fourth on without one
constexpr double kUnavailable = 1e9;

// The least-cost assignment of n rows to distinct columns of an n x m cost matrix (n <= m),
// by the Hungarian method; the column of each row.
std::vector<std::size_t> Assign(const std::vector<std::vector<double>>& cost) {
    // Rows and columns count from 1 here, so 0 can mean none: p[j] is the row holding column j,
    // and column 0 is a stand for the row being placed. u and v are the potentials of rows and
    // columns.
    const std::size_t n = cost.size();
    const std::size_t m = cost.front().size();
    std::vector<double> u(n + 1, 0);
    std::vector<double> v(m + 1, 0);
    std::vector<std::size_t> p(m + 1, 0);
    std::vector<std::size_t> way(m + 1, 0);
    for (std::size_t i = 1; i <= n; ++i) {
        p[0] = i;
        std::size_t j0 = 0;
        std::vector<double> minv(m + 1, std::numeric_limits<double>::infinity());
        std::vector<bool> used(m + 1, false);
        do {
            used[j0] = true;
            const std::size_t i0 = p[j0];
            double delta = std::numeric_limits<double>::infinity();
            std::size_t j1 = 0;
            for (std::size_t j = 1; j <= m; ++j) {
                if (used[j]) {
                    continue;
                }
                // With costs {1,2} and {1,5} both rows want the first column. Moving row 1 to its
                // second costs 1 more, moving row 2 costs 4 more, so row 1 moves and the total is
                // 3.
                const double cur = cost[i0 - 1][j - 1] - u[i0] - v[j];
                if (cur < minv[j]) {
                    minv[j] = cur;
                    way[j] = j0;
                }
                if (minv[j] < delta) {
                    delta = minv[j];
                    j1 = j;
                }
            }
            // Shifting both potentials by delta keeps held pairs at reduced cost zero and the
            // others at zero or more.
            for (std::size_t j = 0; j <= m; ++j) {
                if (used[j]) {
                    u[p[j]] += delta;
                    v[j] -= delta;
                } else {
                    minv[j] -= delta;
                }
            }
            j0 = j1;
        } while (p[j0] != 0);
        // Walks back from the free column, handing each column the row of the one before it;
        // column 0 supplies the new row last.
        do {
            const std::size_t j1 = way[j0];
            p[j0] = p[j1];
            j0 = j1;
        } while (j0 != 0);
    }
    std::vector<std::size_t> out(n, 0);
    for (std::size_t j = 1; j <= m; ++j) {
        if (p[j] != 0) {
            out[p[j] - 1] = j - 1;
        }
    }
    return out;
}

}  // namespace

// With the defaults, level 5 lies at 3 + 9 * 5 / 29 = 4.55 and, being a rest, drops to 3.05.
std::vector<double> Targets(const SequenceOptions& options) {
    std::vector<double> out;
    const std::int32_t n = options.count;
    for (std::int32_t k = 0; k < n; ++k) {
        double t = n > 1 ? options.from + (options.to - options.from) * k / (n - 1) : options.from;
        if (k >= options.firstRest && k < n - 1 &&
            (k - options.firstRest) % options.restEvery == 0) {
            t -= options.restDepth;
        }
        out.push_back(t);
    }
    return out;
}

std::vector<std::size_t> Sequence(const std::vector<Candidate>& pool,
                                  const SequenceOptions& options,
                                  const std::vector<std::pair<std::int32_t, std::size_t>>& pinned,
                                  bool tuned) {
    const auto n = static_cast<std::size_t>(options.count);
    if (pool.size() < n || n == 0) {
        return {};
    }
    const std::vector<double> targets = Targets(options);
    std::vector<std::vector<double>> cost(n, std::vector<double>(pool.size(), 0));
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t c = 0; c < pool.size(); ++c) {
            const Candidate& candidate = pool[c];
            double d = std::abs(candidate.bits - targets[k]);
            if (tuned) {
                const double t = targets[k];
                // For a reach of 5 to 8 and 6 bits untuned, target 9 costs 1, while target 7 costs
                // only 0.1.
                d = t < candidate.lowest    ? candidate.lowest - t
                    : t > candidate.highest ? t - candidate.highest
                                            : 0.1 * d;
            }
            if (k >= 3 && candidate.decisions < 1) {
                d += kNoDecision;
            }
            cost[k][c] = d;
        }
    }
    for (const auto& [level, candidate] : pinned) {
        for (std::size_t c = 0; c < pool.size(); ++c) {
            cost[static_cast<std::size_t>(level)][c] = c == candidate ? 0 : kUnavailable;
        }
        // Closes the pinned candidate to the other levels.
        for (std::size_t k = 0; k < n; ++k) {
            if (static_cast<std::int32_t>(k) != level) {
                cost[k][candidate] = kUnavailable;
            }
        }
    }
    return Assign(cost);
}

}  // namespace tools
