/*
 * Judges a finished level by its solver report, and a whole package by the difficulties of its
 * levels in order. LevelFaults reads the report, checks the stored solution against the board and
 * solves the level again for each laid piece to see whether that piece is needed. RampFaults lets
 * RampOf fit a trend and find the rests, then holds the levels against the limits below. Both
 * return their findings as text, and an empty list means no rule was found broken.
 */
#include "tools/solver/level_rules.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

#include "game/rules/tube_projection_type.hpp"

namespace tools {
namespace {

using game::TubeProjectionType;
using game::Vector2Int;

// Correlation of level number and difficulty by rank: 1 would be a package in which every level is
// harder than the one before.
constexpr double kLeastRankCorrelation = 0.8;
constexpr double kLargestRise = 3.0;
constexpr double kRestAtLeast = 1.0;  // bits under the trend
constexpr double kRestAtMost = 2.0;
// Gaps are differences of level numbers, so rests at 5 and 9 have a gap of 4.
constexpr int kRestGapAtLeast = 4;
constexpr int kRestGapAtMost = 6;
constexpr int kDecisionsFrom = 3;  // the fourth level
// The package a new player opens first starts gently.
constexpr const char* kFirstPackage = "PORTAL";
constexpr double kFirstLevelAtMost = 3.5;
constexpr double kFirstThreeAtMost = 5.0;

std::string Figure(double value) {
    std::ostringstream out;
    out.precision(2);
    out << std::fixed << value;
    return out.str();
}

std::string CellText(Vector2Int c) {
    return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
}

// The shape is already turned by the entry's rotation and its cells are relative to the piece, so
// adding the position gives board cells.
std::vector<Vector2Int> CellsOf(const game::InventoryDto& entry) {
    const Shape& shape = PieceGeometry::FromGame().Piece(entry.tubeType, entry.rotate);
    std::vector<Vector2Int> out;
    for (const Vector2Int c : shape.cells) {
        out.push_back({c.x + entry.position.x, c.y + entry.position.y});
    }
    return out;
}

// Ranks count from 0 and keep the order of the input: {5, 3, 5} gives {1.5, 0, 1.5}, the two fives
// sharing places 1 and 2.
std::vector<double> Ranks(const std::vector<double>& values) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) {
            ++j;
        }
        for (std::size_t k = i; k <= j; ++k) {
            ranks[order[k]] = (static_cast<double>(i + j)) / 2;  // ties share their mean rank
        }
        i = j + 1;
    }
    return ranks;
}

double Pearson(const std::vector<double>& x, const std::vector<double>& y) {
    const double n = static_cast<double>(x.size());
    const double mx = std::accumulate(x.begin(), x.end(), 0.0) / n;
    const double my = std::accumulate(y.begin(), y.end(), 0.0) / n;
    double sxy = 0;
    double sxx = 0;
    double syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    // A flat series has no spread to divide by and counts as uncorrelated, so a package whose
    // levels are all equally hard falls under the least rank correlation.
    return sxx == 0 || syy == 0 ? 0 : sxy / std::sqrt(sxx * syy);
}

}  // namespace

SolverOptions RuleOptions() {
    SolverOptions options;
    // A level that needs more than this got loose or broken, and the sweep has to stay cheap
    // on a small machine.
    options.maxStates = 1'000'000;
    options.cap = 50;
    options.railways = 50;
    return options;
}

double LaidShareAtMost(const std::string& package) {
    // Laid pieces are the point of these two packages.
    return package == "STATIC" || package == "CROSSROADS" ? 0.4 : 0.25;
}

// Gives the cell just outside each open end: an end at the piece's own cell, stepping (1,0) from a
// station at (4,2), yields (5,2). Cells are neither filtered to the board nor made unique.
std::vector<Vector2Int> ThresholdCells(const game::TubeLevel& level) {
    const PieceGeometry& geometry = PieceGeometry::FromGame();
    std::vector<Vector2Int> out;
    const auto before = [&](const End& e, Vector2Int origin) {
        const Vector2Int step = game::rules::Step(e.direction);
        out.push_back({e.cell.x + origin.x + step.x, e.cell.y + origin.y + step.y});
    };
    for (const game::StationDto& station : level.stations) {
        for (const End& e : geometry.Station(station.rotate).ends) {
            before(e, station.position);
        }
    }
    for (const game::PortalDto& portal : level.portals) {
        for (const End& e : geometry.Portal(portal.rotate).ends) {
            before(e, portal.position);
        }
    }
    return out;
}

// Returns the first cell of the piece that lies on a threshold, in the order of its shape, so a
// piece touching several is reported once.
std::optional<Vector2Int> AtThreshold(const game::TubeLevel& level,
                                      const game::InventoryDto& piece) {
    const auto thresholds = ThresholdCells(level);
    for (const Vector2Int c : CellsOf(piece)) {
        if (std::find(thresholds.begin(), thresholds.end(), c) != thresholds.end()) {
            return c;
        }
    }
    return std::nullopt;
}

// The report must come from solving this same level. The name is PACKAGE/n, and the part before
// the slash selects the package's rules.
std::vector<std::string> LevelFaults(const std::string& name, const game::TubeLevel& level,
                                     const SolveReport& report) {
    std::vector<std::string> faults;
    const auto fault = [&](const std::string& what) { faults.push_back(name + ": " + what); };
    // These three cases return at once, because the counts compared further down mean something
    // only after a complete search that found a solution.
    if (!report.problem.empty()) {
        fault(report.problem);
        return faults;
    }
    if (!report.complete) {
        fault("the search ran out of states (" + std::to_string(report.states) + ")");
        return faults;
    }
    if (!report.solvable) {
        fault("no solution");
        return faults;
    }
    const BoardModel board = BoardModel::FromLevel(level);
    if (const RouteVerdict stored = CheckRoute(board, board.storedSolution); !stored.solved) {
        fault("the stored solution fails: " + stored.reason);
    }
    // Together these two checks want the full inventory to be both the fewest pieces that solve
    // the level and the longest railway it allows.
    if (report.minPieces != board.InventorySize()) {
        fault("a solution needs only " + std::to_string(report.minPieces) + " of the " +
              std::to_string(board.InventorySize()) + " pieces");
    }
    if (report.maxLength != board.InventoryLength()) {
        fault("a railway of " + std::to_string(report.maxLength) + " is longer than the stored " +
              std::to_string(board.InventoryLength()));
    }
    const std::string package = name.substr(0, name.find('/'));
    if (package != "TUTORIAL" && report.railways != 1) {
        // The plus marks a count that was not finished, so the true number may be higher.
        fault(std::to_string(report.railways) + (report.railwaysComplete ? "" : "+") +
              " railways instead of one");
    }

    int routeCells = 0;
    int laidCells = 0;
    for (std::size_t k = 0; k < level.inventory.size(); ++k) {
        const game::InventoryDto& entry = level.inventory[k];
        const auto cells = CellsOf(entry);
        // Decoration is no part of the route, so it counts neither as route nor as laid. STATIC
        // pieces count as both, the remaining ones as route only.
        if (entry.projection == TubeProjectionType::DECORATE) {
            continue;
        }
        routeCells += static_cast<int>(cells.size());
        if (entry.projection != TubeProjectionType::STATIC) {
            continue;
        }
        laidCells += static_cast<int>(cells.size());
        const std::string piece = "the laid " + game::TubeTypeExtension::ToString(entry.tubeType) +
                                  " at " + CellText(entry.position);
        if (const auto at = AtThreshold(level, entry)) {
            fault(piece + " touches a station or a portal at " + CellText(*at));
        }
        // Tests whether the laid piece earns its place: on a copy of the level the player gets it
        // back, and the level is solved again. If there is still just one railway, laying the
        // piece ruled nothing out.
        game::TubeLevel handedBack = level;
        handedBack.inventory[k].projection = TubeProjectionType::SIMPLE;
        SolverOptions options = RuleOptions();
        // Two railways already prove the piece is needed, so there is no reason to count further.
        options.railways = 2;
        const SolveReport without = Solve(BoardModel::FromLevel(handedBack), options);
        // A search that ran out of states proves nothing and raises no fault.
        if (without.complete && without.railways < 2) {
            fault(piece + " protects no other railway: hand it back");
        }
    }
    // Of 30 route cells an ordinary package may have 7 laid, as the limit is 7.5; at a share of
    // 0.4 it may have 12.
    if (routeCells > 0 && laidCells > LaidShareAtMost(package) * routeCells) {
        fault("laid pieces hold " + std::to_string(laidCells) + " of " +
              std::to_string(routeCells) + " route cells, more than " +
              std::to_string(static_cast<int>(LaidShareAtMost(package) * 100)) + "%");
    }
    return faults;
}

// Fewer than two levels have no slope or step, so the ramp comes back as it was constructed.
Ramp RampOf(const std::vector<double>& bits) {
    Ramp ramp;
    const int n = static_cast<int>(bits.size());
    if (n < 2) {
        return ramp;
    }
    std::vector<double> numbers(bits.size());
    std::iota(numbers.begin(), numbers.end(), 0.0);
    ramp.rankCorrelation = Pearson(Ranks(numbers), Ranks(bits));
    // Least-squares line through difficulty over level number. For bits {2, 3, 7} the means are 1
    // and 4, sxy is 5 and sxx is 2, giving slope 2.5 and intercept 1.5. With two levels or more
    // sxx is above zero.
    const double mx = (n - 1) / 2.0;
    const double my = std::accumulate(bits.begin(), bits.end(), 0.0) / n;
    double sxy = 0;
    double sxx = 0;
    for (int k = 0; k < n; ++k) {
        sxy += (k - mx) * (bits[k] - my);
        sxx += (k - mx) * (k - mx);
    }
    ramp.slope = sxy / sxx;
    ramp.intercept = my - ramp.slope * mx;
    // The first three levels and the last are not counted as rests, however low they lie. The dips
    // are part of the fit too, so they pull the trend down a little.
    for (int k = kDecisionsFrom; k + 1 < n; ++k) {
        if (bits[k] <= ramp.Trend(k) - kRestAtLeast) {
            ramp.rests.push_back(k);
        }
    }
    std::vector<int> order(bits.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort puts the earlier of two equally hard levels first, which decides who is
    // among the three hardest on a tie.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return bits[a] > bits[b]; });
    ramp.hardest.assign(order.begin(), order.begin() + std::min(3, n));
    // The step is signed and starts from the first pair, so in a package that only falls it is the
    // smallest drop. Of equal steps the earliest is kept.
    ramp.largestStepAt = 1;
    ramp.largestStep = bits[1] - bits[0];
    for (int k = 2; k < n; ++k) {
        if (bits[k] - bits[k - 1] > ramp.largestStep) {
            ramp.largestStep = bits[k] - bits[k - 1];
            ramp.largestStepAt = k;
        }
    }
    return ramp;
}

// Expects bits in level order. Decisions may be shorter than bits; levels beyond its end are not
// tested for a decision.
std::vector<std::string> RampFaults(const std::string& package, const std::vector<double>& bits,
                                    const std::vector<std::int32_t>& decisions) {
    std::vector<std::string> faults;
    const int n = static_cast<int>(bits.size());
    if (package == "TUTORIAL" || n < 2) {
        return faults;
    }
    const auto level = [&](int k) { return package + "/" + std::to_string(k); };
    const Ramp ramp = RampOf(bits);
    if (ramp.rankCorrelation < kLeastRankCorrelation) {
        faults.push_back(package + ": rank correlation of level and difficulty " +
                         Figure(ramp.rankCorrelation) + ", under " + Figure(kLeastRankCorrelation));
    }
    // A last level that merely ties can miss out: with four levels of 5 bits each, the hardest are
    // 0, 1 and 2.
    if (std::find(ramp.hardest.begin(), ramp.hardest.end(), n - 1) == ramp.hardest.end()) {
        faults.push_back(level(n - 1) + " is not among the three hardest (" + Figure(bits[n - 1]) +
                         " bits)");
    }
    for (int k = 1; k < n; ++k) {
        // A rise of exactly the limit passes. The climb back out of a rest is measured like any
        // other.
        if (bits[k] - bits[k - 1] > kLargestRise) {
            faults.push_back(level(k) + " rises " + Figure(bits[k] - bits[k - 1]) +
                             " bits over the level before, more than " + Figure(kLargestRise));
        }
    }
    for (int k = kDecisionsFrom; k < n; ++k) {
        if (k < static_cast<int>(decisions.size()) && decisions[k] < 1) {
            faults.push_back(level(k) + " has no real decision");
        }
    }
    // A level may be a rest and still be at fault here: 1.5 bits under the trend is a good rest,
    // 2.5 is too deep. Level 0 is exempt.
    for (int k = 1; k < n; ++k) {
        if (bits[k] < ramp.Trend(k) - kRestAtMost) {
            faults.push_back(level(k) + " sits " + Figure(ramp.Trend(k) - bits[k]) +
                             " bits under the trend, more than a rest");
        }
    }
    // Zero stands for no rest so far, which is unambiguous because rests start at the fourth
    // level. Rests at 5, 8 and 16 give two faults: 8 follows after only 3 levels, and 16 leaves a
    // gap of 8.
    int last = 0;
    for (const int rest : ramp.rests) {
        const int gap = rest - last;
        if (last > 0 && gap < kRestGapAtLeast) {
            faults.push_back(level(rest) + " rests only " + std::to_string(gap) +
                             " levels after the rest at " + level(last));
        }
        if (gap > kRestGapAtMost) {
            faults.push_back("no rest between " + level(last) + " and " + level(rest));
        }
        last = rest;
    }
    // Covers the stretch after the last rest. In a package of 30, a rest at 25 leaves 4 levels and
    // passes, one at 22 leaves 7 and does not. Without any rest the stretch runs from level 0.
    if (n - 1 - last > kRestGapAtMost) {
        faults.push_back("no rest between " + level(last) + " and " + level(n - 1));
    }
    if (package == kFirstPackage) {
        if (bits[0] > kFirstLevelAtMost) {
            faults.push_back(level(0) + " opens the game at " + Figure(bits[0]) +
                             " bits, more than " + Figure(kFirstLevelAtMost));
        }
        // Level 0 is held to both limits, so an opening of 5.2 bits is reported twice.
        for (int k = 0; k < std::min(3, n); ++k) {
            if (bits[k] > kFirstThreeAtMost) {
                faults.push_back(level(k) + " is " + Figure(bits[k]) +
                                 " bits, too hard for the first levels of the game (" +
                                 Figure(kFirstThreeAtMost) + ")");
            }
        }
    }
    return faults;
}

}  // namespace tools
