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
    std::int32_t pieces = 0;       // the player's pieces
    std::string kinds;             // e.g. "ANGEL 5, LINE2 2"
    std::int32_t fixedPieces = 0;  // pieces the level lays itself
    std::uint64_t layouts = 0;     // distinct layouts the solver finds (up to its cap)
    std::size_t states = 0;        // search states
    std::int32_t longest = 0;      // longest railway of a solution
    std::int32_t reward = 0;       // coins for the engine alone: the stored railway's length
    std::string problem;           // the level cannot be solved as shipped
};

LevelRow MakeRow(const std::string& package, std::int32_t number, const game::TubeLevel& level,
                 const SolveReport& report);

// The search for the table: layouts counted far enough to tell one from a few.
SolverOptions TableOptions();

// Every level of every package folder under root, in package and number order, solved.
std::vector<LevelRow> ShippedRows(const engine::FileStorage& storage,
                                  const std::filesystem::path& root);

// The table as Markdown, one section per package with a line of layout figures. With
// withStates false the states column is left empty (the figure depends on how the search
// runs, not on the level).
std::string LevelTableMarkdown(const std::vector<LevelRow>& rows, bool withStates = true);

}  // namespace tools
