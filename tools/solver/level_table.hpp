#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/rules/level/tube_level.hpp"
#include "tools/solver/solver.hpp"

namespace engine {
class FileStorage;
}

namespace tools {

// One level's line of the level table.
struct LevelRow {
    std::string package;
    std::int32_t number = 0;
    std::int32_t pieces = 0;          // the player's pieces
    std::string kinds;                // e.g. "ANGEL 5, LINE2 2"
    std::int32_t fixedPieces = 0;     // pieces the level lays itself
    std::uint64_t railways = 0;       // distinct railways (up to the search's cap)
    std::uint64_t layouts = 0;        // distinct layouts the solver finds (up to its cap)
    std::size_t states = 0;           // search states
    double bits = 0;                  // difficulty
    std::int32_t decisions = 0;       // real decisions along the solution
    std::int32_t longest = 0;         // longest railway of a solution
    std::int32_t reward = 0;          // coins for the engine alone: the stored railway's length
    std::string problem;              // the level cannot be solved as shipped
    std::vector<std::string> faults;  // rules of a shipped level it breaks
};

LevelRow MakeRow(const std::string& package, std::int32_t number, const game::TubeLevel& level,
                 const SolveReport& report, const Difficulty& difficulty);

// The level and its row, measured by the rules' search; faults filled in.
LevelRow MeasureLevel(const std::string& package, std::int32_t number,
                      const game::TubeLevel& level);

// Every level of every package folder under root, in package and number order, measured.
std::vector<LevelRow> ShippedRows(const engine::FileStorage& storage,
                                  const std::filesystem::path& root);

// The faults of the rows: each level's own, then each package's ramp.
std::vector<std::string> ShippedFaults(const std::vector<LevelRow>& rows);

// The table as Markdown, one section per package with a line of railway and ramp figures.
// With withStates false the states column is left empty (the figure depends on how the
// search runs, not on the level).
std::string LevelTableMarkdown(const std::vector<LevelRow>& rows, bool withStates = true);

}  // namespace tools
