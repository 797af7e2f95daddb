/*
 * Runs the level generator with several sets of knobs and holds the kept levels to what the knobs
 * asked for. Each kept level is turned into a board model, on which the stored solution, the
 * inventory or the difficulty is checked again apart from the generator. A kept level carries its
 * seed and the solver's report, and most tests feed the seed back with the same knobs to get an
 * equal level. The knobs must therefore stay unchanged between the two calls.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/level/level_document.hpp"
#include "tools/generator/generator.hpp"
#include "tools/solver/board_model.hpp"

namespace tools {
namespace {

// The name labels failures and is also handed to the parser along with the text.
struct Case {
    const char* name;
    GeneratorKnobs knobs;
};

TEST(Generator, KeptLevelsAreSolvedByTheirInventoryAndRemadeFromTheirSeed) {
    GeneratorKnobs simple;
    simple.pieces = 8;
    simple.density = 0.2;
    // The other kinds start as copies of the simple knobs, so they share its 8 pieces and density
    // 0.2 unless they set their own, as the static one does with 10 pieces.
    GeneratorKnobs portal = simple;
    portal.package = game::LevelPackage::PORTAL;
    portal.portals = 2;
    GeneratorKnobs bridge = simple;
    bridge.package = game::LevelPackage::BRIDGE;
    bridge.rivers = 2;
    GeneratorKnobs fixed = simple;
    fixed.package = game::LevelPackage::STATIC;
    fixed.statics = 2;
    fixed.pieces = 10;
    const Case cases[] = {
        {"simple", simple}, {"portal", portal}, {"bridge", bridge}, {"static", fixed}};
    for (const Case& c : cases) {
        // Two levels are asked for, and the size check stops the test if fewer were found, so the
        // loop below cannot pass by having nothing to look at.
        const auto kept = GenerateLevels(c.knobs, 1, 2, 3000);
        ASSERT_EQ(kept.size(), 2u) << c.name;
        for (const GeneratedLevel& g : kept) {
            // Written and read back, the level is the same and its stored solution solves it
            // in the game.
            const std::string text = game::LevelDocument::Write(g.level);
            const auto read = game::LevelDocument::Parse(text, c.name, nullptr);
            ASSERT_TRUE(read.has_value()) << c.name;
            EXPECT_EQ(*read, g.level) << c.name;
            // The board is built from the level read back, not from the generated one, so a stored
            // solution damaged by writing or parsing would fail the route check.
            const BoardModel board = BoardModel::FromLevel(*read);
            EXPECT_TRUE(CheckRoute(board, board.storedSolution).solved) << c.name;
            // The shortest solution needs the whole inventory, so no piece given is spare.
            EXPECT_EQ(g.report.minPieces, board.InventorySize()) << c.name;
            EXPECT_LE(g.report.solutions, c.knobs.maxSolutions) << c.name;
            EXPECT_EQ(read->portals.size(), static_cast<std::size_t>(c.knobs.portals)) << c.name;
            // For rivers and fixed pieces only their presence is compared with the knob, while the
            // portals must match it in number.
            EXPECT_EQ(read->rivers.empty(), c.knobs.rivers == 0) << c.name;
            EXPECT_EQ(board.levelPieces.empty(), c.knobs.statics == 0) << c.name;
            const auto again = GenerateLevel(c.knobs, g.seed);
            ASSERT_TRUE(again.has_value()) << c.name;
            EXPECT_EQ(again->level, g.level) << c.name;
        }
    }
}

// Rivers laid across the route, and stones on the shortcuts the solver finds, keep long
// river levels coming: every river is crossed, on bridges over straight river tiles.
TEST(Generator, LongRiverLevelsAreKeptWithinAFewSeeds) {
    GeneratorKnobs knobs;
    knobs.package = game::LevelPackage::BRIDGE;
    knobs.pieces = 13;
    knobs.rivers = 2;
    // More bridges than rivers, so one river has to be crossed more than once.
    knobs.bridges = 3;
    knobs.density = 0.15;
    const auto kept = GenerateLevels(knobs, 1, 2, 60);
    ASSERT_EQ(kept.size(), 2u);
    for (const GeneratedLevel& g : kept) {
        const BoardModel board = BoardModel::FromLevel(g.level);
        // One piece fewer than the 13 asked for is accepted.
        EXPECT_GE(board.InventorySize(), 12);
        EXPECT_EQ(g.report.minPieces, board.InventorySize());
        int bridges = 0;
        for (const Placement& p : board.storedSolution) {
            if (p.type != game::TubeType::BRIDGE) {
                continue;
            }
            ++bridges;
            // A bridge has to lie on a river tile of the level. The ASSERT below must come before
            // the tile is read, as end() cannot be dereferenced.
            const auto river = std::find_if(g.level.rivers.begin(), g.level.rivers.end(),
                                            [&](const auto& r) { return r.position == p.cell; });
            ASSERT_NE(river, g.level.rivers.end());
            EXPECT_EQ(river->riverType, game::RiverType::ONE);
        }
        EXPECT_GE(bridges, 3);
        EXPECT_TRUE(CheckRoute(board, board.storedSolution).solved);
    }
}

// Streams parted by the portals: no bridge is given, the route never crosses one, and
// without the portals there is no way to the finish. Short straights only, when asked.
TEST(Generator, BarriersArePartedByThePortalsAndStraightsKeepTheirLength) {
    GeneratorKnobs knobs;
    knobs.package = game::LevelPackage::PORTAL;
    knobs.portals = 2;
    // The rivers knob is left alone here; the river tiles expected below come with the barriers.
    knobs.barriers = 2;
    knobs.pieces = 8;
    knobs.density = 0.05;
    knobs.maxRailways = 1;
    knobs.longestStraight = 2;
    knobs.doubleBack = true;
    const auto kept = GenerateLevels(knobs, 1, 2, 400);
    ASSERT_EQ(kept.size(), 2u);
    for (const GeneratedLevel& g : kept) {
        const BoardModel board = BoardModel::FromLevel(g.level);
        EXPECT_FALSE(g.level.rivers.empty());
        EXPECT_EQ(board.inventory[static_cast<std::size_t>(game::TubeType::BRIDGE)], 0);
        for (const Placement& p : board.storedSolution) {
            // With no bridge in the inventory and straights held to a length of 2, these three
            // types are all that a solution may lay.
            EXPECT_TRUE(p.type == game::TubeType::LINE1 || p.type == game::TubeType::LINE2 ||
                        p.type == game::TubeType::ANGEL)
                << game::TubeTypeExtension::ToString(p.type);
        }
        // The portals are cleared on a copy, because the untouched level is still compared with
        // the remade one below. If the copy could be solved, the streams would not really part the
        // board.
        game::TubeLevel walled = g.level;
        walled.portals.clear();
        EXPECT_FALSE(Solve(BoardModel::FromLevel(walled)).solvable);
        EXPECT_EQ(g.report.railways, 1u);
        const auto again = GenerateLevel(knobs, g.seed);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->level, g.level);
    }
}

// A generated level tuned to a difficulty comes out near it, and is remade so.
TEST(Generator, ALevelTunedToADifficultyIsRemadeFromItsSeed) {
    GeneratorKnobs knobs;
    knobs.pieces = 8;
    knobs.density = 0.2;
    knobs.maxRailways = 1;
    knobs.targetBits = 4.5;
    // Bits from 4.0 to 5.0 are accepted.
    knobs.tolerance = 0.5;
    const auto kept = GenerateLevels(knobs, 1, 1, 400);
    ASSERT_EQ(kept.size(), 1u);
    // The difficulty is measured afresh from the level itself, so the test does not rest on a
    // figure reported by the generator.
    const Difficulty d = DifficultyOf(BoardModel::FromLevel(kept[0].level));
    EXPECT_NEAR(d.bits, 4.5, 0.5);
    EXPECT_EQ(GenerateLevel(knobs, kept[0].seed)->level, kept[0].level);
}

}  // namespace
}  // namespace tools
