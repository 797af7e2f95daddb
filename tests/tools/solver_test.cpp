/*
 * Holds the solver and the level rules against shipped levels and against small hand-made ones.
 * The shipped levels are turned into boards, solved, and their routes replayed through CheckRoute,
 * which acts as a second opinion on the search; the rule check runs over rows made from the same
 * kind of data. The ramp rules get invented difficulty curves, each with one value bent. Tiny
 * corridors, built by Corridor and Piece, have answers small enough to count by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../engine/storage_test_folder.hpp"
#include "game/level/level_document.hpp"
#include "shipped_levels.hpp"
#include "tools/solver/board_model.hpp"
#include "tools/solver/level_rules.hpp"
#include "tools/solver/level_table.hpp"
#include "tools/solver/solver.hpp"

namespace tools {
namespace {

using game::TubeProjectionType;
using game::TubeType;

using testing::ShippedLevel;
using testing::ShippedLevels;

TEST(Solver, EveryShippedLevelIsSolvedByItsStoredSolutionAndWhatTheSearchHandsOutSolvesIt) {
    const auto levels = ShippedLevels();
    // An empty list would let the loop below pass without checking a single level.
    ASSERT_FALSE(levels.empty());
    for (const ShippedLevel& shipped : levels) {
        const BoardModel board = BoardModel::FromLevel(shipped.level);
        const SolveReport report = Solve(board, RuleOptions());
        const RouteVerdict stored = CheckRoute(board, board.storedSolution);
        EXPECT_TRUE(stored.solved) << shipped.name << ": " << stored.reason;
        // Both ends of the search's range are replayed, so a wrong shortest or longest route shows
        // up even when the stored solution is fine.
        for (const auto* found : {&report.fewest, &report.longest}) {
            EXPECT_TRUE(CheckRoute(board, *found).solved) << shipped.name;
        }
    }
}

// Every rule of a shipped level (one railway, laid pieces that protect, away from stations
// and portals and within their share of the route) and of a package's ramp (rank
// correlation, rests, rises, the last among the hardest, real decisions from the fourth
// level on, a gentle start for the first package). Each fault names the level and the figure.
TEST(Solver, EveryShippedLevelAndEveryPackageRampKeepsTheRules) {
    const auto rows = ShippedRows(
        TestDisk(), std::filesystem::path(TRACKLAY_TEST_ASSETS) / "Resources" / "Levels");
    ASSERT_FALSE(rows.empty());
    for (const std::string& fault : ShippedFaults(rows)) {
        // A non-fatal failure per fault, so one run lists them all instead of stopping at the
        // first.
        ADD_FAILURE() << fault;
    }
}

TEST(Solver, TheRampRulesNameTheLevelAndTheFigure) {
    struct Case {
        const char* name;
        std::vector<double> bits;
        std::vector<std::int32_t> decisions;
        const char* fault;  // part of a fault line, or empty for none
    };
    // Climbs 0.3 bits a level from 3, except for two rests 1.5 bits under that line: index 5 (3.0
    // for 4.5) and index 11 (4.8 for 6.3).
    const std::vector<double> good = {3,   3.3, 3.6, 3.9, 4.2, 3.0, 4.8,
                                      5.1, 5.4, 5.7, 6.0, 4.8, 6.6};
    const std::vector<std::int32_t> decided(good.size(), 2);
    std::vector<double> flat = good;
    std::swap(flat[2], flat[10]);
    std::vector<double> cliff = good;
    // Index 7 stays at 5.1, so the step up to level 8 becomes 4.4 bits instead of 0.3.
    cliff[8] = 9.5;
    std::vector<double> early = good;
    // Seven earlier levels now lie above 4, so the last is far from the top three.
    early.back() = 4;
    std::vector<std::int32_t> forced = decided;
    forced[4] = 0;
    std::vector<double> restless = good;
    // A dip between 5.1 and 5.7 reads as a rest, and 8 - 5 gives the 3 levels in the expected
    // text.
    restless[8] = 3.8;
    std::vector<double> pit = good;
    // The low value pulls the trend down too: a least-squares line through all thirteen values
    // passes about 4.18 at index 5, and 4.18 - 1.5 is the expected 2.68.
    pit[5] = 1.5;
    std::vector<double> tireless = good;
    // Puts index 11 back on the climbing line, which leaves the rest at 5 as the last one before
    // the end.
    tireless[11] = 6.3;
    const Case cases[] = {
        {"a good ramp", good, decided, ""},
        {"out of order", flat, decided, "rank correlation"},
        {"a cliff", cliff, decided, "SIMPLE/8 rises"},
        {"an easy last level", early, decided, "SIMPLE/12 is not among the three hardest"},
        {"no decision", good, forced, "SIMPLE/4 has no real decision"},
        {"rests too close", restless, decided,
         "SIMPLE/8 rests only 3 levels after the rest at SIMPLE/5"},
        {"a rest too deep", pit, decided, "SIMPLE/5 sits 2.68 bits under the trend"},
        {"no rest at the end", tireless, decided, "no rest between SIMPLE/5 and SIMPLE/12"},
    };
    for (const Case& c : cases) {
        const auto faults = RampFaults("SIMPLE", c.bits, c.decisions);
        if (std::string(c.fault).empty()) {
            // The message is only evaluated when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(faults.empty()) << c.name << ": " << faults.front();
            continue;
        }
        // One bent value may break several rules at once, so the expected text has to be in some
        // fault, not in the only one.
        const bool named = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
            return f.find(c.fault) != std::string::npos;
        });
        EXPECT_TRUE(named) << c.name;
    }
    // The first package of the game begins gently.
    std::vector<double> steep = good;
    steep[0] = 4.5;
    const auto portal = RampFaults("PORTAL", steep, decided);
    EXPECT_TRUE(std::any_of(portal.begin(), portal.end(), [](const std::string& f) {
        return f.find("PORTAL/0 opens the game") != std::string::npos;
    }));
}

// Start station's start end at (1,5) facing right; the finish's left end at (4,5): a gap of
// two cells, (2,5) and (3,5).
game::TubeLevel Corridor(std::vector<game::InventoryDto> inventory) {
    game::TubeLevel level;
    level.stations = {{game::StationType::SIMPLE, {0, 5}, 0},
                      {game::StationType::SIMPLE, {4, 5}, 0}};
    // Pieces are taken as given, without a check that they fit the gap; some fixtures rely on
    // that.
    level.inventory = std::move(inventory);
    return level;
}

game::InventoryDto Piece(TubeType type, int x, int y, int rotate,
                         TubeProjectionType role = TubeProjectionType::SIMPLE) {
    return {type, {x, y}, rotate, role};
}

// A level with its expected report. Solutions can outnumber routes, lengths count cells rather
// than pieces, and -1 stands for a figure that has no solution to come from.
struct Fixture {
    const char* name;
    game::TubeLevel level;
    bool solvable;
    std::uint64_t solutions;
    std::uint64_t routes;
    std::int32_t minPieces;
    std::int32_t maxLength;
};

TEST(Solver, TinyLevelsHaveTheirKnownAnswers) {
    game::TubeLevel corner;  // the route turns up once, into a finish standing upright
    corner.stations = {{game::StationType::SIMPLE, {0, 5}, 0},
                       {game::StationType::SIMPLE, {2, 6}, 1}};
    corner.inventory = {Piece(TubeType::ANGEL, 2, 5, 3)};

    // The LINE2 fills the gap, yet the STATIC piece off the route makes the level unsolvable; the
    // same piece as DECORATE further down does not.
    game::TubeLevel stray = Corridor({Piece(TubeType::LINE2, 2, 5, 0)});
    stray.inventory.push_back(Piece(TubeType::LINE1, 6, 8, 0, TubeProjectionType::STATIC));

    game::TubeLevel blocked = Corridor({Piece(TubeType::LINE2, 2, 5, 0)});
    blocked.stones = {{game::StoneType::ROCK, {3, 5}}};

    game::TubeLevel decorated = Corridor({Piece(TubeType::LINE2, 2, 5, 0)});
    decorated.inventory.push_back(Piece(TubeType::LINE1, 6, 8, 0, TubeProjectionType::DECORATE));

    // In the row with three pieces, the LINE2 alone gives 2 solutions, as in the decorated row,
    // and the two LINE1 give the other 4: 6 solutions over 2 routes. The shortest uses 1 piece,
    // and both routes cover 2 cells.
    const Fixture fixtures[] = {
        {"too long a piece", Corridor({Piece(TubeType::LINE3, 2, 5, 0)}), false, 0, 0, -1, -1},
        {"a rock in the gap", blocked, false, 0, 0, -1, -1},
        {"a level piece off the route", stray, false, 0, 0, -1, -1},
        {"exactly one way", corner, true, 1, 1, 1, 1},
        {"fewer pieces than the inventory",
         Corridor({Piece(TubeType::LINE1, 2, 5, 0), Piece(TubeType::LINE1, 3, 5, 0),
                   Piece(TubeType::LINE2, 2, 5, 0)}),
         true, 6, 2, 1, 2},
        {"a decorative piece needs no water", decorated, true, 2, 1, 1, 2},
    };
    for (const Fixture& f : fixtures) {
        const BoardModel board = BoardModel::FromLevel(f.level);
        const SolveReport report = Solve(board);
        EXPECT_EQ(report.solvable, f.solvable) << f.name;
        EXPECT_EQ(report.solutions, f.solutions) << f.name;
        EXPECT_EQ(report.routes, f.routes) << f.name;
        EXPECT_EQ(report.minPieces, f.minPieces) << f.name;
        EXPECT_EQ(report.maxLength, f.maxLength) << f.name;
        // For an unsolvable level this also demands that whatever is left in fewest does not pass
        // as a route.
        EXPECT_EQ(CheckRoute(board, report.fewest).solved, f.solvable) << f.name;
    }
}

TEST(Solver, TheCapStopsTheCountButNotTheFigures) {
    const game::TubeLevel level =
        Corridor({Piece(TubeType::LINE1, 2, 5, 0), Piece(TubeType::LINE1, 3, 5, 0),
                  Piece(TubeType::LINE2, 2, 5, 0)});
    // Uncapped, this inventory has 6 solutions, so a cap of 3 really cuts the count, while the two
    // figures must equal those of the full search.
    const SolveReport report = Solve(BoardModel::FromLevel(level), {.cap = 3});
    EXPECT_EQ(report.solutions, 3u);
    EXPECT_EQ(report.minPieces, 1);
    EXPECT_EQ(report.maxLength, 2);
}

}  // namespace
}  // namespace tools
