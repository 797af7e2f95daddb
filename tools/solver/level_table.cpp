/*
 * Measures levels into table rows, then turns rows into a fault list or a Markdown page. One
 * search per level feeds the difficulty, the row and the level's own faults, so the figures agree
 * with each other. The later steps work on the rows alone, without the level files. They rely on
 * row order: a package's rows must be adjacent and in play order, because the ramp is computed
 * from a bare list of bits in which position stands for the level number.
 */
#include "tools/solver/level_table.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>

#include "game/rules/level/level_package.hpp"
#include "game/rules/tube_projection_type.hpp"
#include "game/rules/tube_type.hpp"
#include "tools/solver/level_files.hpp"
#include "tools/solver/level_rules.hpp"

namespace tools {
namespace {

// With std::fixed the precision counts digits after the point, so 12.34 with one decimal gives
// "12.3". Without it the precision would count significant digits and the same call would give
// "1e+01".
std::string Fixed(double value, int decimals) {
    std::ostringstream out;
    out.precision(decimals);
    out << std::fixed << value;
    return out.str();
}

// Package "p" with levels 4 and 9 gives "p/4, p/9". An empty list gives "none", so the sentence in
// the table still reads.
std::string LevelList(const std::string& package, const std::vector<int>& levels) {
    std::string out;
    for (const int k : levels) {
        out += (out.empty() ? "" : ", ") + package + "/" + std::to_string(k);
    }
    return out.empty() ? "none" : out;
}

// Rows grouped by package, in the order they come.
std::vector<std::pair<std::string, std::vector<const LevelRow*>>> ByPackage(
    const std::vector<LevelRow>& rows) {
    std::vector<std::pair<std::string, std::vector<const LevelRow*>>> out;
    for (const LevelRow& row : rows) {
        // Compares with the last group alone: rows of one package that are split by another
        // package's rows would form two groups, each with a section and a ramp of its own.
        if (out.empty() || out.back().first != row.package) {
            out.push_back({row.package, {}});
        }
        // The groups point into the caller's vector, so it must outlive them and must not grow
        // while they are in use.
        out.back().second.push_back(&row);
    }
    return out;
}

}  // namespace

// Tallies the inventory and copies the search's figures, leaving the faults to MeasureLevel. The
// reward is the summed length of the player's pieces, which matches the stored railway when that
// railway uses all of them. Laid pieces add to their own count but not to the reward or the kinds.
LevelRow MakeRow(const std::string& package, std::int32_t number, const game::TubeLevel& level,
                 const SolveReport& report, const Difficulty& difficulty) {
    LevelRow row;
    row.package = package;
    row.number = number;
    // Indexed by the TubeType code and zeroed by the braces, so kinds the level lacks stay at 0
    // and are skipped below.
    std::array<int, game::rules::kTubeTypeCodes> byKind{};
    for (const game::InventoryDto& entry : level.inventory) {
        if (entry.projection == game::TubeProjectionType::SIMPLE ||
            entry.projection == game::TubeProjectionType::HINT) {
            ++row.pieces;
            ++byKind[static_cast<std::size_t>(entry.tubeType)];
            row.reward += game::TubeTypeExtension::GetLenght(entry.tubeType);
        } else if (entry.projection == game::TubeProjectionType::STATIC) {
            ++row.fixedPieces;
        }
    }
    // Walking the codes makes the kinds come out in code order, whatever the order of the
    // inventory. Code 0 is left out of the list, though such an entry would still count in pieces.
    for (std::size_t code = 1; code < byKind.size(); ++code) {
        if (byKind[code] > 0) {
            row.kinds += (row.kinds.empty() ? "" : ", ") +
                         game::TubeTypeExtension::ToString(static_cast<game::TubeType>(code)) +
                         " " + std::to_string(byKind[code]);
        }
    }
    row.railways = report.railways;
    row.layouts = report.routes;
    row.states = report.states;
    row.longest = report.maxLength;
    row.bits = difficulty.bits;
    row.decisions = difficulty.decisions;
    // The first reason that applies wins. The report's own problem is the most specific, and a
    // missing difficulty is worth naming only once the level is known to be solvable. An empty
    // problem is what lets the table print the figures.
    if (!report.problem.empty()) {
        row.problem = report.problem;
    } else if (!report.solvable) {
        row.problem = "no solution";
    } else if (!difficulty.measured) {
        row.problem = "difficulty not measured (the search ran out of states)";
    }
    return row;
}

// Searches with RuleOptions, so the command line's --cap and --max-states do not change a row. The
// same report goes to the difficulty, the row and the rules, which saves searching again.
LevelRow MeasureLevel(const std::string& package, std::int32_t number,
                      const game::TubeLevel& level) {
    const BoardModel board = BoardModel::FromLevel(level);
    const SolveReport report = Solve(board, RuleOptions());
    LevelRow row = MakeRow(package, number, level, report, DifficultyOf(board, report));
    row.faults = LevelFaults(package + "/" + std::to_string(number), level, report);
    return row;
}

std::vector<LevelRow> ShippedRows(const engine::FileStorage& storage,
                                  const std::filesystem::path& root) {
    std::vector<LevelRow> rows;
    // Packages come in the order of kAll, which becomes the order of the table's sections.
    for (const game::LevelPackage package : game::LevelPackageExtension::kAll) {
        const std::string name = game::LevelPackageExtension::ToString(package);
        for (const auto& file : PackageFiles(storage, root / name)) {
            std::string error;
            const auto level = ReadLevelFile(storage, file, error);
            // The number is the file name without its extension, so "12.json" is level 12. It is
            // taken before the level is checked, because the row of an unreadable file needs it
            // too. std::stol throws on a stem that does not start with a number.
            const auto number = static_cast<std::int32_t>(std::stol(file.stem().string()));
            if (!level) {
                // An unreadable level keeps its row, so the levels after it hold their places in
                // the ramp. The error goes into problem for the table and into faults for the
                // check; the figures stay 0.
                LevelRow row;
                row.package = name;
                row.number = number;
                row.problem = error;
                row.faults = {name + "/" + std::to_string(number) + ": " + error};
                rows.push_back(row);
                continue;
            }
            rows.push_back(MeasureLevel(name, number, *level));
        }
    }
    return rows;
}

std::vector<std::string> ShippedFaults(const std::vector<LevelRow>& rows) {
    std::vector<std::string> faults;
    for (const LevelRow& row : rows) {
        faults.insert(faults.end(), row.faults.begin(), row.faults.end());
    }
    for (const auto& [package, list] : ByPackage(rows)) {
        // Both lists are filled in the same pass, so one index means the same level in each.
        std::vector<double> bits;
        std::vector<std::int32_t> decisions;
        for (const LevelRow* r : list) {
            bits.push_back(r->bits);
            decisions.push_back(r->decisions);
        }
        const auto more = RampFaults(package, bits, decisions);
        faults.insert(faults.end(), more.begin(), more.end());
    }
    return faults;
}

// Builds the whole page in memory: the legend, then for each package a summary line and its rows.
// The limits quoted in the legend are read from RuleOptions, so they hold for rows measured by
// MeasureLevel and follow any change to those options.
std::string LevelTableMarkdown(const std::vector<LevelRow>& rows, bool withStates) {
    std::ostringstream out;
    out << "# Levels\n\n"
           "Written by `tracklay_solver --table docs/levels.md` from the shipped level files; do "
           "not edit by hand.\n\n"
           "Pieces are the player's pieces and kinds what they are, laid the pieces the level "
           "lays itself. Railways are the distinct routes the pieces can make (the cells they "
           "run through and the track through each, counted up to "
        << RuleOptions().railways
        << "), layouts the distinct ways of laying the pieces on the board (two straights "
           "swapped make another layout of the same railway, counted up to "
        << RuleOptions().cap
        << "), states how many positions the search went through. Bits is the difficulty: a "
           "player who lays pieces at the open end of the route, tries what fits in random "
           "order and lifts a piece only when the route plainly cannot go on needs 2^bits "
           "placements (laid and lifted), the mean of the logarithms laying from the start and "
           "from the finish. Decisions are the places along the solution where a wrong piece "
           "fits and is not refuted at once. Longest is the longest railway of any solution "
           "and reward the coins the stored solution pays with the engine alone (each wagon "
           "pays the same again).\n\n"
           "Each package's line gives the rank correlation of level number and difficulty, "
           "the trend (bits per level), the rests (levels at least a bit under the trend), the "
           "three hardest levels and the largest rise from one level to the next.\n";
    for (const auto& [package, list] : ByPackage(rows)) {
        // Railways stays 0 for a level that could not be read, so such a level counts in the total
        // but not among those with exactly one.
        const auto one = std::count_if(list.begin(), list.end(),
                                       [](const LevelRow* r) { return r->railways == 1; });
        std::vector<double> bits;
        for (const LevelRow* r : list) {
            bits.push_back(r->bits);
        }
        const Ramp ramp = RampOf(bits);
        out << "\n## " << package << "\n\n"
            << list.size() << " levels, " << one << " with exactly one railway.";
        // A trend or a rise needs two levels to compare, so a package with one level gets only the
        // count.
        if (list.size() >= 2) {
            out << " Rank correlation " << Fixed(ramp.rankCorrelation, 2) << ", trend "
                << Fixed(ramp.slope, 2) << " bits a level, rests " << LevelList(package, ramp.rests)
                << "; hardest " << LevelList(package, ramp.hardest) << "; largest rise "
                << Fixed(ramp.largestStep, 1) << " bits, to " << package << "/"
                << ramp.largestStepAt << ".";
        }
        out << "\n\n"
            << "| Level | Pieces | Kinds | Laid | Railways | Layouts | States | Bits | Decisions "
               "| Longest | Reward |\n"
            << "|---|---|---|---|---|---|---|---|---|---|---|\n";
        for (const LevelRow* r : list) {
            out << "| " << r->package << "/" << r->number << " | " << r->pieces << " | " << r->kinds
                << " | " << r->fixedPieces << " | ";
            // The problem takes the Railways cell and six empty cells follow, for Layouts to
            // Reward, which keeps the row at the header's eleven columns. The pieces and laid
            // counts before it still print.
            if (!r->problem.empty()) {
                out << r->problem << " | | | | | | |\n";
                continue;
            }
            // Without states the cell is left empty but its separators stay, so the later figures
            // do not slide under the wrong heading.
            out << r->railways << " | " << r->layouts << " | "
                << (withStates ? std::to_string(r->states) : "") << " | " << Fixed(r->bits, 1)
                << " | " << r->decisions << " | " << r->longest << " | " << r->reward << " |\n";
        }
    }
    return out.str();
}

}  // namespace tools
