#include "tools/tighten/tighten.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

#include "tools/solver/level_rules.hpp"

namespace tools {
namespace {

using game::Vector2Int;

SolveReport Count(const game::TubeLevel& level, const TightenOptions& options) {
    SolverOptions solver;
    solver.cap = options.cap;
    solver.railways = options.railways;
    solver.maxStates = options.maxStates;
    return Solve(BoardModel::FromLevel(level), solver);
}

// The cells the placements lay their pieces on.
std::array<bool, kCells> CellsOf(const std::vector<Placement>& placements) {
    std::array<bool, kCells> out{};
    const PieceGeometry& geometry = PieceGeometry::FromGame();
    for (const Placement& p : placements) {
        for (const Vector2Int c : geometry.Piece(p.type, QuarterTurns(p.rotate)).cells) {
            const Vector2Int at{c.x + p.cell.x, c.y + p.cell.y};
            if (OnBoard(at)) {
                out[CellIndex(at)] = true;
            }
        }
    }
    return out;
}

std::optional<game::StoneType> StoneAt(const game::TubeLevel& level, Vector2Int c) {
    for (const game::StonesDto& s : level.stones) {
        if (s.position == c) {
            return s.stoneType;
        }
    }
    return std::nullopt;
}

// How many obstacles stand next to c: a new one beside them reads as part of the cluster.
int ObstacleNeighbours(const game::TubeLevel& level, Vector2Int c) {
    int n = 0;
    for (const Vector2Int d :
         {Vector2Int{1, 0}, Vector2Int{-1, 0}, Vector2Int{0, 1}, Vector2Int{0, -1}}) {
        n += StoneAt(level, {c.x + d.x, c.y + d.y}) ? 1 : 0;
    }
    return n;
}

// The kind of the cluster c joins; a lone obstacle takes the level's most common kind.
game::StoneType KindFor(const game::TubeLevel& level, Vector2Int c) {
    std::array<int, 3> beside{};
    std::array<int, 3> all{};
    for (const game::StonesDto& s : level.stones) {
        const auto kind = static_cast<std::size_t>(s.stoneType);
        ++all[kind];
        if (std::abs(s.position.x - c.x) + std::abs(s.position.y - c.y) == 1) {
            ++beside[kind];
        }
    }
    const auto& counts = *std::max_element(beside.begin(), beside.end()) > 0 ? beside : all;
    return static_cast<game::StoneType>(std::max_element(counts.begin(), counts.end()) -
                                        counts.begin());
}

game::TubeLevel WithRole(game::TubeLevel level, std::size_t entry, game::TubeProjectionType role) {
    level.inventory[entry].projection = role;
    return level;
}

struct Trial {
    game::TubeLevel level;
    SolveReport report;
};

// How far a level is from what it should be: first a solution with fewer pieces, then a
// railway longer than the stored one, then the railways, then the layouts (which still tell
// two changes apart when the railways are beyond counting).
using Score = std::tuple<std::int32_t, std::int32_t, std::uint64_t, std::uint64_t>;

Score ScoreOf(const game::TubeLevel& level, const SolveReport& report) {
    const BoardModel board = BoardModel::FromLevel(level);
    return {std::max(0, board.InventorySize() - report.minPieces),
            std::max(0, report.maxLength - board.InventoryLength()), report.railways,
            report.routes};
}

// Cells of the route: the stored solution's and the laid pieces'; and of the laid pieces.
std::pair<int, int> RouteAndLaidCells(const game::TubeLevel& level) {
    int route = 0;
    int laid = 0;
    const PieceGeometry& geometry = PieceGeometry::FromGame();
    for (const game::InventoryDto& entry : level.inventory) {
        if (entry.projection == game::TubeProjectionType::DECORATE) {
            continue;
        }
        const auto n = static_cast<int>(geometry.Piece(entry.tubeType, entry.rotate).cells.size());
        route += n;
        laid += entry.projection == game::TubeProjectionType::STATIC ? n : 0;
    }
    return {route, laid};
}

// A stored piece the level may lay itself: not in front of a station or a portal, and the
// laid pieces stay within their share of the route.
bool MayLay(const game::TubeLevel& level, std::size_t entry, const TightenOptions& options) {
    if (AtThreshold(level, level.inventory[entry])) {
        return false;
    }
    const auto [route, laid] =
        RouteAndLaidCells(WithRole(level, entry, game::TubeProjectionType::STATIC));
    return laid <= options.laidShare * route;
}

// A change is looked at only while the search is complete and the stored solution still
// solves the level.
std::optional<Trial> Try(game::TubeLevel level, const TightenOptions& options) {
    SolveReport report = Count(level, options);
    const BoardModel board = BoardModel::FromLevel(level);
    if (!report.problem.empty() || !report.complete || !report.solvable ||
        !CheckRoute(board, board.storedSolution).solved) {
        return std::nullopt;
    }
    return Trial{std::move(level), std::move(report)};
}

// Where an obstacle may go: a free cell the stored solution leaves free. When the search
// handed out another solution (a shortcut, or another layout) only its cells are tried, since
// one of them has to be blocked anyway; that keeps a round to a few searches.
std::array<bool, kCells> StoneCandidates(const BoardModel& board, const SolveReport& report) {
    const auto stored = CellsOf(board.storedSolution);
    std::array<bool, kCells> out{};
    bool any = false;
    for (const auto* other : {&report.fewest, &report.longest}) {
        const auto cells = CellsOf(*other);
        for (std::int32_t i = 0; i < kCells; ++i) {
            if (cells[i] && !stored[i] && board.ground[i] == Ground::Free) {
                out[i] = true;
                any = true;
            }
        }
    }
    for (std::int32_t i = 0; i < kCells && !any; ++i) {
        out[i] = !stored[i] && board.ground[i] == Ground::Free;
    }
    return out;
}

// The obstacle that leaves the fewest layouts; among equals the one beside most obstacles,
// then the lowest cell, so that a run is repeatable.
std::optional<std::pair<Vector2Int, Trial>> BestStone(const game::TubeLevel& level,
                                                      const SolveReport& report,
                                                      const TightenOptions& options) {
    const auto candidates = StoneCandidates(BoardModel::FromLevel(level), report);
    std::optional<std::pair<Vector2Int, Trial>> best;
    std::tuple<Score, int> bestScore{};
    for (std::int32_t i = 0; i < kCells; ++i) {
        if (!candidates[i]) {
            continue;
        }
        const Vector2Int c = CellAt(i);
        auto trial = Try(WithStone(level, c), options);
        if (!trial) {
            continue;
        }
        const std::tuple<Score, int> score{ScoreOf(trial->level, trial->report),
                                           -ObstacleNeighbours(level, c)};
        if (!best || score < bestScore) {
            bestScore = score;
            best.emplace(c, std::move(*trial));
        }
    }
    return best;
}

// The stored piece whose laying by the level leaves the fewest layouts; among equals the
// shortest (the player's railway, and so the pay, loses least), then the first in the file.
std::optional<std::pair<std::size_t, Trial>> BestFixed(const game::TubeLevel& level,
                                                       const TightenOptions& options) {
    std::optional<std::pair<std::size_t, Trial>> best;
    std::tuple<Score, int> bestScore{};
    for (std::size_t k = 0; k < level.inventory.size(); ++k) {
        const game::InventoryDto& entry = level.inventory[k];
        if (entry.projection != game::TubeProjectionType::SIMPLE || !MayLay(level, k, options)) {
            continue;
        }
        auto trial = Try(WithRole(level, k, game::TubeProjectionType::STATIC), options);
        if (!trial) {
            continue;
        }
        const std::tuple<Score, int> score{ScoreOf(trial->level, trial->report),
                                           game::TubeTypeExtension::GetLenght(entry.tubeType)};
        if (!best || score < bestScore) {
            bestScore = score;
            best.emplace(k, std::move(*trial));
        }
    }
    return best;
}

}  // namespace

game::TubeLevel WithStone(game::TubeLevel level, Vector2Int c) {
    const game::StoneType kind = KindFor(level, c);
    level.stones.push_back({kind, c});
    return level;
}

game::TubeLevel WithoutStone(game::TubeLevel level, Vector2Int c) {
    std::erase_if(level.stones, [&](const game::StonesDto& s) { return s.position == c; });
    return level;
}

std::string BrokenRule(const game::TubeLevel& level, const SolveReport& report) {
    if (!report.problem.empty()) {
        return report.problem;
    }
    if (!report.complete) {
        return "the search ran out of states";
    }
    if (!report.solvable) {
        return "no solution";
    }
    const BoardModel board = BoardModel::FromLevel(level);
    if (const RouteVerdict stored = CheckRoute(board, board.storedSolution); !stored.solved) {
        return "the stored solution fails: " + stored.reason;
    }
    if (report.minPieces != board.InventorySize()) {
        return "a solution needs only " + std::to_string(report.minPieces) + " of the " +
               std::to_string(board.InventorySize()) + " pieces";
    }
    if (report.maxLength != board.InventoryLength()) {
        return "a railway of " + std::to_string(report.maxLength) + " is longer than the stored " +
               std::to_string(board.InventoryLength());
    }
    return {};
}

TightenResult Tighten(const game::TubeLevel& level, const TightenOptions& options) {
    TightenResult result;
    result.level = level;
    result.before = Count(level, options);
    result.after = result.before;
    if (!Try(level, options)) {
        result.problem = BrokenRule(level, result.before);
        return result;
    }
    // A laid piece in front of a station or a portal reads as part of it and hands the way in
    // away: it goes back to the player whatever it protects, and the railways it kept off are
    // cut again below.
    if (options.handBack) {
        for (std::size_t k = 0; k < result.level.inventory.size(); ++k) {
            const game::InventoryDto piece = result.level.inventory[k];
            if (piece.projection != game::TubeProjectionType::STATIC ||
                !AtThreshold(result.level, piece)) {
                continue;
            }
            if (auto trial =
                    Try(WithRole(result.level, k, game::TubeProjectionType::SIMPLE), options)) {
                result.level = std::move(trial->level);
                result.after = std::move(trial->report);
                result.handedBack.push_back({piece.tubeType, piece.position, piece.rotate});
            }
        }
    }
    const auto done = [&] {
        return BrokenRule(result.level, result.after).empty() &&
               result.after.railways <= options.maxRailways && result.after.railwaysComplete;
    };
    std::vector<std::size_t> fixedEntries;
    const auto stone = [&](const Score& now) {
        if (static_cast<std::int32_t>(result.stones.size()) >= options.maxStones) {
            return false;
        }
        auto best = BestStone(result.level, result.after, options);
        if (!best || !(ScoreOf(best->second.level, best->second.report) < now)) {
            return false;
        }
        result.stones.push_back(best->first);
        result.level = std::move(best->second.level);
        result.after = std::move(best->second.report);
        return true;
    };
    const auto laid = [&](const Score& now) {
        if (static_cast<std::int32_t>(fixedEntries.size()) >= options.maxFixed) {
            return false;
        }
        auto best = BestFixed(result.level, options);
        if (!best || !(ScoreOf(best->second.level, best->second.report) < now)) {
            return false;
        }
        fixedEntries.push_back(best->first);
        result.level = std::move(best->second.level);
        result.after = std::move(best->second.report);
        return true;
    };
    while (!done()) {
        const Score now = ScoreOf(result.level, result.after);
        if (options.laidFirst ? (laid(now) || stone(now)) : (stone(now) || laid(now))) {
            continue;
        }
        break;
    }
    if (!BrokenRule(result.level, result.after).empty()) {
        result.problem = BrokenRule(result.level, result.after);
        return result;
    }

    // Take back what the count does not need, the laid pieces first (they cost the player
    // pay and give the route away), then the obstacles, the last added first.
    const std::uint64_t allowed = std::max(options.maxRailways, result.after.railways);
    const auto keeps = [&](const std::optional<Trial>& trial) {
        return trial && BrokenRule(trial->level, trial->report).empty() &&
               trial->report.railways <= allowed && trial->report.railwaysComplete;
    };
    for (std::size_t k = fixedEntries.size(); k-- > 0;) {
        auto trial =
            Try(WithRole(result.level, fixedEntries[k], game::TubeProjectionType::SIMPLE), options);
        if (keeps(trial)) {
            result.level = std::move(trial->level);
            result.after = std::move(trial->report);
            fixedEntries.erase(fixedEntries.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    if (options.handBack) {
        for (std::size_t k = result.level.inventory.size(); k-- > 0;) {
            const game::InventoryDto piece = result.level.inventory[k];
            if (piece.projection != game::TubeProjectionType::STATIC ||
                std::find(fixedEntries.begin(), fixedEntries.end(), k) != fixedEntries.end()) {
                continue;
            }
            auto trial = Try(WithRole(result.level, k, game::TubeProjectionType::SIMPLE), options);
            if (keeps(trial)) {
                result.level = std::move(trial->level);
                result.after = std::move(trial->report);
                result.handedBack.push_back({piece.tubeType, piece.position, piece.rotate});
            }
        }
    }
    for (std::size_t k = result.stones.size(); k-- > 0;) {
        auto trial = Try(WithoutStone(result.level, result.stones[k]), options);
        if (keeps(trial)) {
            result.level = std::move(trial->level);
            result.after = std::move(trial->report);
            result.stones.erase(result.stones.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    for (const std::size_t entry : fixedEntries) {
        const game::InventoryDto& piece = result.level.inventory[entry];
        result.fixed.push_back({piece.tubeType, piece.position, piece.rotate});
    }
    result.problem = BrokenRule(result.level, result.after);
    if (result.problem.empty() &&
        (result.after.railways > options.maxRailways || !result.after.railwaysComplete)) {
        result.problem = std::to_string(result.after.railways) +
                         (result.after.railwaysComplete ? "" : "+") + " railways left";
    }
    result.tight = result.problem.empty();
    return result;
}

}  // namespace tools
