/*
 * Solves small hand-built boards and checks which faults the level rules report for them.
 * TwoWaysUp gives a board with two railways, Laying fixes chosen pieces of it in place, and Faults
 * solves the result and passes level and report on together. The second test shows that what is
 * allowed also depends on the package named before the slash.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/solver/level_rules.hpp"

namespace tools {
namespace {

using game::TubeProjectionType;
using game::TubeType;

// The start's end at (1,5) facing right, the finish's left end at (4,7): the route climbs two
// rows, up column 3 (the stored solution) or up column 2.
game::TubeLevel TwoWaysUp() {
    game::TubeLevel level;
    level.stations = {{game::StationType::SIMPLE, {0, 5}, 0},
                      {game::StationType::SIMPLE, {4, 7}, 0}};
    level.inventory = {{TubeType::LINE1, {2, 5}, 0, TubeProjectionType::SIMPLE},
                       {TubeType::ANGEL, {3, 5}, 3, TubeProjectionType::SIMPLE},
                       {TubeType::LINE1, {3, 6}, 1, TubeProjectionType::SIMPLE},
                       {TubeType::ANGEL, {3, 7}, 1, TubeProjectionType::SIMPLE}};
    return level;
}

// The entries are positions in the inventory: 2 is the LINE1 at (3,6). The level is taken by
// value, so the caller's board stays unchanged.
game::TubeLevel Laying(std::initializer_list<std::size_t> entries, game::TubeLevel level) {
    for (const std::size_t k : entries) {
        level.inventory[k].projection = TubeProjectionType::STATIC;
    }
    return level;
}

std::vector<std::string> Faults(const game::TubeLevel& level) {
    return LevelFaults("SIMPLE/3", level, Solve(BoardModel::FromLevel(level), RuleOptions()));
}

TEST(LevelRules, EachRuleOfALevelNamesTheLevelAndWhatIsWrong) {
    game::TubeLevel rocked = TwoWaysUp();
    // The rock closes column 2 by itself, so a piece laid at (3,6) has no second railway left to
    // rule out.
    rocked.stones = {{game::StoneType::ROCK, {2, 6}}};
    struct Case {
        const char* name;
        game::TubeLevel level;
        const char* fault;  // empty: none
    };
    // Either railway covers 4 cells. Fixing entry 2 holds 1 of 4, a share of 0.25, and passes;
    // fixing entries 1 and 2 holds 2 of 4, a share of 0.5, and is a fault.
    const Case cases[] = {
        {"a laid piece that keeps column 2 off", Laying({2}, TwoWaysUp()), ""},
        {"two railways", TwoWaysUp(), "2 railways instead of one"},
        {"a laid piece the rock makes useless", Laying({2}, rocked),
         "the laid LINE1 at (3,6) protects no other railway"},
        {"a laid piece in front of the start", Laying({0}, TwoWaysUp()),
         "touches a station or a portal at (2,5)"},
        {"too much laid", Laying({1, 2}, TwoWaysUp()), "laid pieces hold 2 of 4 route cells"},
    };
    for (const Case& c : cases) {
        const auto faults = Faults(c.level);
        if (std::string(c.fault).empty()) {
            // The message is built only when the expectation fails, so front() is never called on
            // an empty list.
            EXPECT_TRUE(faults.empty()) << c.name << ": " << faults.front();
            continue;
        }
        // A board may break several rules at once, so the expected fault may stand anywhere in the
        // list.
        const bool named = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
            return f.starts_with("SIMPLE/3: ") && f.find(c.fault) != std::string::npos;
        });
        EXPECT_TRUE(named) << c.name << (faults.empty() ? ": no fault" : ": " + faults.front());
    }
}

TEST(LevelRules, TheTutorialMayHaveMoreRailwaysAndLaidPiecesMayHoldMoreInStatic) {
    const game::TubeLevel loose = TwoWaysUp();
    const SolveReport report = Solve(BoardModel::FromLevel(loose), RuleOptions());
    // This board, with the same two railways, is a fault under the name SIMPLE/3.
    EXPECT_TRUE(LevelFaults("TUTORIAL/1", loose, report).empty());
    EXPECT_DOUBLE_EQ(LaidShareAtMost("STATIC"), 0.4);
    EXPECT_DOUBLE_EQ(LaidShareAtMost("CROSSROADS"), 0.4);
    EXPECT_DOUBLE_EQ(LaidShareAtMost("PORTAL"), 0.25);
}

}  // namespace
}  // namespace tools
