#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/level/level_document.hpp"
#include "shipped_levels.hpp"
#include "tools/solver/board_model.hpp"
#include "tools/solver/solver.hpp"

namespace tools {
namespace {

using game::TubeProjectionType;
using game::TubeType;

using testing::ShippedLevel;
using testing::ShippedLevels;

// Outside the tutorial a level is a puzzle with one way through, or a few for a breather.
constexpr std::uint64_t kMostRailways = 3;
constexpr int kOneRailwayPercentAtLeast = 60;

bool InTutorial(const std::string& name) {
    return name.starts_with("TUTORIAL/");
}

TEST(Solver, EveryShippedLevelIsSolvedByItsStoredSolutionAndNoSmallerSet) {
    const auto levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    // A level that needs more than this is a level that got loose or broken, and the sweep
    // has to stay cheap on a small machine.
    SolverOptions options;
    options.maxStates = 1'000'000;
    int outside = 0;
    int oneLayout = 0;
    for (const ShippedLevel& shipped : levels) {
        const BoardModel board = BoardModel::FromLevel(shipped.level);
        const SolveReport report = Solve(board, options);
        EXPECT_TRUE(report.problem.empty()) << shipped.name << ": " << report.problem;
        EXPECT_TRUE(report.complete) << shipped.name;
        EXPECT_TRUE(report.solvable) << shipped.name;
        const RouteVerdict stored = CheckRoute(board, board.storedSolution);
        EXPECT_TRUE(stored.solved) << shipped.name << ": " << stored.reason;
        EXPECT_EQ(report.minPieces, board.InventorySize()) << shipped.name;
        EXPECT_EQ(report.maxLength, board.InventoryLength())
            << shipped.name << ": the stored solution is not the longest railway";
        if (!InTutorial(shipped.name)) {
            ++outside;
            oneLayout += report.railways == 1 ? 1 : 0;
            EXPECT_LE(report.railways, kMostRailways) << shipped.name << ": too many railways";
        }
        // What the search hands out must be real solutions.
        for (const auto* found : {&report.fewest, &report.longest}) {
            EXPECT_TRUE(CheckRoute(board, *found).solved) << shipped.name;
        }
    }
    EXPECT_GE(oneLayout * 100, outside * kOneRailwayPercentAtLeast)
        << oneLayout << " of " << outside << " levels outside the tutorial have one railway";
}

// Start station's start end at (1,5) facing right; the finish's left end at (4,5): a gap of
// two cells, (2,5) and (3,5).
game::TubeLevel Corridor(std::vector<game::InventoryDto> inventory) {
    game::TubeLevel level;
    level.stations = {{game::StationType::SIMPLE, {0, 5}, 0},
                      {game::StationType::SIMPLE, {4, 5}, 0}};
    level.inventory = std::move(inventory);
    return level;
}

game::InventoryDto Piece(TubeType type, int x, int y, int rotate,
                         TubeProjectionType role = TubeProjectionType::SIMPLE) {
    return {type, {x, y}, rotate, role};
}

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

    game::TubeLevel stray = Corridor({Piece(TubeType::LINE2, 2, 5, 0)});
    stray.inventory.push_back(Piece(TubeType::LINE1, 6, 8, 0, TubeProjectionType::STATIC));

    game::TubeLevel blocked = Corridor({Piece(TubeType::LINE2, 2, 5, 0)});
    blocked.stones = {{game::StoneType::ROCK, {3, 5}}};

    game::TubeLevel decorated = Corridor({Piece(TubeType::LINE2, 2, 5, 0)});
    decorated.inventory.push_back(Piece(TubeType::LINE1, 6, 8, 0, TubeProjectionType::DECORATE));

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
        EXPECT_EQ(CheckRoute(board, report.fewest).solved, f.solvable) << f.name;
    }
}

TEST(Solver, TheCapStopsTheCountButNotTheFigures) {
    const game::TubeLevel level =
        Corridor({Piece(TubeType::LINE1, 2, 5, 0), Piece(TubeType::LINE1, 3, 5, 0),
                  Piece(TubeType::LINE2, 2, 5, 0)});
    const SolveReport report = Solve(BoardModel::FromLevel(level), {.cap = 3});
    EXPECT_EQ(report.solutions, 3u);
    EXPECT_EQ(report.minPieces, 1);
    EXPECT_EQ(report.maxLength, 2);
}

}  // namespace
}  // namespace tools
