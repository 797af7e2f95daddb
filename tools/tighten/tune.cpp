/*
 * Walks a level's difficulty towards a target greedily, one obstacle change per round. Each round
 * builds trial levels from the current one, runs every trial through a solver search, and keeps
 * the one that lands nearest the target. The measuring step is also the gate: a trial that breaks
 * a level rule or allows a second railway yields no figure and drops out. When no single removal
 * helps, the tightening code is asked to replace an obstacle with others elsewhere. The walk ends
 * within tolerance, when no trial comes nearer, or when the rounds run out.
 */
#include "tools/tighten/tune.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "tools/tighten/tighten.hpp"

namespace tools {
namespace {

using game::Vector2Int;

struct Measured {
    game::TubeLevel level;
    Difficulty difficulty;
};

// The level's difficulty when it still keeps every rule with one railway.
std::optional<Measured> Measure(game::TubeLevel level) {
    SolverOptions options;
    // Counting to two is enough to tell a single railway from several, which keeps each trial's
    // search small.
    options.railways = 2;
    const BoardModel board = BoardModel::FromLevel(level);
    const SolveReport report = Solve(board, options);
    // A count of one proves a single railway only when the railway count was finished, hence the
    // last test.
    if (!BrokenRule(level, report).empty() || report.railways != 1 || !report.railwaysComplete) {
        return std::nullopt;
    }
    Difficulty difficulty = DifficultyOf(board, report);
    if (!difficulty.measured) {
        return std::nullopt;
    }
    return Measured{std::move(level), difficulty};
}

// Free cells next to the route (stored solution and laid pieces) and off it: where a stone
// shuts a wrong turn.
std::vector<Vector2Int> BesideTheRoute(const game::TubeLevel& level) {
    const BoardModel board = BoardModel::FromLevel(level);
    std::array<bool, kCells> route{};
    const PieceGeometry& geometry = PieceGeometry::FromGame();
    for (const game::InventoryDto& entry : level.inventory) {
        for (const Vector2Int c : geometry.Piece(entry.tubeType, entry.rotate).cells) {
            const Vector2Int at{c.x + entry.position.x, c.y + entry.position.y};
            if (OnBoard(at)) {
                route[CellIndex(at)] = true;
            }
        }
    }
    std::vector<Vector2Int> out;
    for (std::int32_t i = 0; i < kCells; ++i) {
        if (route[i] || board.ground[i] != Ground::Free) {
            continue;
        }
        const Vector2Int c = CellAt(i);
        bool beside = false;
        for (const Vector2Int d : {Vector2Int{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const Vector2Int n{c.x + d.x, c.y + d.y};
            // OnBoard comes first because a cell on the edge has neighbours with no index in
            // route.
            beside = beside || (OnBoard(n) && route[CellIndex(n)]);
        }
        if (beside) {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

TuneResult Tune(const game::TubeLevel& level, const TuneOptions& options) {
    TuneResult result;
    result.level = level;
    auto current = Measure(level);
    // A level that fails the gate comes back unchanged, with reached false and both difficulties
    // left at their defaults.
    if (!current) {
        return result;
    }
    result.before = current->difficulty;
    const auto distance = [&](const Difficulty& d) {
        return std::abs(d.bits - options.targetBits);
    };
    for (std::int32_t round = 0; round < options.rounds; ++round) {
        if (distance(current->difficulty) <= options.tolerance) {
            break;
        }
        // The direction is chosen anew each round, so an overshoot is corrected by the opposite
        // change. With a target of 10, going from 9 to 10.8 is accepted (0.8 off instead of 1),
        // and the next round tries added obstacles.
        const bool harder = current->difficulty.bits < options.targetBits;
        std::vector<game::TubeLevel> trials;
        if (harder) {
            for (const game::StonesDto& stone : current->level.stones) {
                trials.push_back(WithoutStone(current->level, stone.position));
            }
        } else {
            for (const Vector2Int c : BesideTheRoute(current->level)) {
                trials.push_back(WithStone(current->level, c));
            }
        }
        // With leastDecisions 5, a level that has 3 decisions gets a floor of 3; if a round lifts
        // it to 4, the next floor is 4.
        const std::int32_t leastDecisions =
            std::min(options.leastDecisions, current->difficulty.decisions);
        const auto better = [&](const std::optional<Measured>& measured,
                                const std::optional<Measured>& best) {
            // The distance must shrink strictly, so rounds cannot cycle; the strict test against
            // best lets the earliest trial win a tie.
            return measured && measured->difficulty.decisions >= leastDecisions &&
                   distance(measured->difficulty) < distance(current->difficulty) &&
                   (!best || distance(measured->difficulty) < distance(best->difficulty));
        };
        std::optional<Measured> best;
        for (game::TubeLevel& trial : trials) {
            auto measured = Measure(std::move(trial));
            if (better(measured, best)) {
                best = std::move(measured);
            }
        }
        if (!best && harder) {
            // Every obstacle left keeps another railway off: move one, cutting that railway
            // with an obstacle elsewhere.
            for (const game::StonesDto& stone : current->level.stones) {
                TightenOptions tighten;
                tighten.maxStones = 2;
                tighten.maxFixed = 0;
                tighten.handBack = false;
                const TightenResult moved =
                    Tighten(WithoutStone(current->level, stone.position), tighten);
                // An obstacle put back on the cell it was taken from is no move.
                if (!moved.tight || std::find(moved.stones.begin(), moved.stones.end(),
                                              stone.position) != moved.stones.end()) {
                    continue;
                }
                auto measured = Measure(moved.level);
                if (better(measured, best)) {
                    best = std::move(measured);
                }
            }
        }
        if (!best) {
            break;
        }
        (harder ? result.removed : result.added) += 1;
        current = std::move(best);
    }
    result.level = current->level;
    result.after = current->difficulty;
    result.reached = distance(result.after) <= options.tolerance;
    return result;
}

}  // namespace tools
