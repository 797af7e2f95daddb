/*
 * Compares the level table in the documentation with one made afresh by solving the shipped
 * levels, and checks how a single row is counted and printed. For the comparison both texts are
 * cut into lines by Lines, and WithoutStates blanks the one column that may differ before each
 * pair is compared. The row test runs no search: it fills in the report and difficulty by hand, so
 * its expected numbers hold whatever the solver does.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../engine/storage_test_folder.hpp"
#include "tools/solver/level_table.hpp"

namespace tools {
namespace {

// A newline at the end of the text adds no empty last line, so it does not change the line count.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

// A level's line with the states field left out: how many states a search takes depends on
// the search, not on the level.
std::string WithoutStates(const std::string& line) {
    if (!line.starts_with("| ") || line.starts_with("| Level") || line.starts_with("|---")) {
        return line;
    }
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '|');) {
        fields.push_back(field);
    }
    // The text before the first bar is field 0, which is empty, so the level's name is field 1 and
    // the states are field 7. In "| SIMPLE/7 | 3 | LINE3 1, ANGEL 2 | 1 | 1 | 2 | 40 |" that is
    // the 40. The whole field is cleared, padding included; shorter lines keep all their fields.
    if (fields.size() > 7) {
        fields[7].clear();
    }
    std::string out;
    for (const std::string& f : fields) {
        out += f + "|";
    }
    return out;
}

TEST(LevelTable, TheDocumentedTableIsTheSolversTableOfTheShippedLevels) {
    const std::filesystem::path assets = TRACKLAY_TEST_ASSETS;
    const auto rows = ShippedRows(TestDisk(), assets / "Resources" / "Levels");
    ASSERT_FALSE(rows.empty());
    std::ifstream in(assets.parent_path() / "docs" / "levels.md", std::ios::binary);
    ASSERT_TRUE(in) << "docs/levels.md is missing";
    std::stringstream text;
    text << in.rdbuf();
    const auto documented = Lines(text.str());
    const auto made = Lines(LevelTableMarkdown(rows));
    // The loop below indexes both lists with one counter, so unequal lengths must end the test
    // here.
    ASSERT_EQ(documented.size(), made.size())
        << "docs/levels.md is out of date: run tracklay_solver --table docs/levels.md";
    for (std::size_t k = 0; k < made.size(); ++k) {
        EXPECT_EQ(WithoutStates(documented[k]), WithoutStates(made[k]))
            << "docs/levels.md line " << k + 1
            << " is out of date: run tracklay_solver --table docs/levels.md";
    }
}

TEST(LevelTable, ARowCountsThePlayersPiecesAndPay) {
    game::TubeLevel level;
    // The three SIMPLE entries are the player's pieces, the STATIC one counts as fixed, and the
    // DECORATE one counts as neither.
    level.inventory = {
        {game::TubeType::LINE3, {2, 5}, 0, game::TubeProjectionType::SIMPLE},
        {game::TubeType::ANGEL, {5, 5}, 0, game::TubeProjectionType::SIMPLE},
        {game::TubeType::ANGEL, {5, 6}, 0, game::TubeProjectionType::SIMPLE},
        {game::TubeType::LINE4, {1, 1}, 0, game::TubeProjectionType::STATIC},
        {game::TubeType::LINE2, {1, 2}, 0, game::TubeProjectionType::DECORATE},
    };
    SolveReport report;
    report.solvable = true;
    report.routes = 2;
    report.railways = 1;
    report.states = 40;
    report.maxLength = 5;
    Difficulty difficulty;
    difficulty.measured = true;
    difficulty.bits = 4.26;
    difficulty.decisions = 2;
    const LevelRow row = MakeRow("SIMPLE", 7, level, report, difficulty);
    EXPECT_EQ(row.pieces, 3);
    EXPECT_EQ(row.kinds, "LINE3 1, ANGEL 2");
    EXPECT_EQ(row.fixedPieces, 1);
    EXPECT_EQ(row.layouts, 2u);
    EXPECT_EQ(row.reward, 5);
    const std::string table = LevelTableMarkdown({row});
    // The bits are printed to one decimal, 4.26 as 4.3, and the 2 routes of the report stand in
    // the layouts column.
    EXPECT_NE(table.find("| SIMPLE/7 | 3 | LINE3 1, ANGEL 2 | 1 | 1 | 2 | 40 | 4.3 | 2 | 5 | 5 |"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("1 levels, 1 with exactly one railway."), std::string::npos);
}

}  // namespace
}  // namespace tools
