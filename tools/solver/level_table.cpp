#include "tools/solver/level_table.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <sstream>

#include "game/rules/level/level_package.hpp"
#include "game/rules/tube_projection_type.hpp"
#include "game/rules/tube_type.hpp"
#include "tools/solver/level_files.hpp"

namespace tools {

LevelRow MakeRow(const std::string& package, std::int32_t number, const game::TubeLevel& level,
                 const SolveReport& report) {
    LevelRow row;
    row.package = package;
    row.number = number;
    std::array<int, 7> byKind{};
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
    for (std::size_t code = 1; code < byKind.size(); ++code) {
        if (byKind[code] > 0) {
            row.kinds += (row.kinds.empty() ? "" : ", ") +
                         game::TubeTypeExtension::ToString(static_cast<game::TubeType>(code)) +
                         " " + std::to_string(byKind[code]);
        }
    }
    row.layouts = report.routes;
    row.states = report.states;
    row.longest = report.maxLength;
    if (!report.problem.empty()) {
        row.problem = report.problem;
    } else if (!report.solvable) {
        row.problem = "no solution";
    }
    return row;
}

SolverOptions TableOptions() {
    SolverOptions options;
    options.cap = 50;
    return options;
}

std::vector<LevelRow> ShippedRows(const engine::FileStorage& storage,
                                  const std::filesystem::path& root) {
    std::vector<LevelRow> rows;
    for (const game::LevelPackage package : game::LevelPackageExtension::kAll) {
        const std::string name = game::LevelPackageExtension::ToString(package);
        for (const auto& file : PackageFiles(storage, root / name)) {
            std::string error;
            const auto level = ReadLevelFile(storage, file, error);
            const auto number = static_cast<std::int32_t>(std::stol(file.stem().string()));
            if (!level) {
                LevelRow row;
                row.package = name;
                row.number = number;
                row.problem = error;
                rows.push_back(row);
                continue;
            }
            rows.push_back(MakeRow(name, number, *level,
                                   Solve(BoardModel::FromLevel(*level), TableOptions())));
        }
    }
    return rows;
}

std::string LevelTableMarkdown(const std::vector<LevelRow>& rows, bool withStates) {
    std::ostringstream out;
    out << "# Levels\n\n"
           "Written by `tracklay_solver --table docs/levels.md` from the shipped level files; do "
           "not edit by hand.\n\n"
           "Pieces are the player's pieces and kinds what they are, fixed the pieces the level "
           "lays itself. Layouts are the distinct ways of laying the pieces on the board that "
           "the solver finds (counted up to "
        << TableOptions().cap
        << "), states how many positions its search went through (a rough measure of how much "
           "there is to think about), longest the longest railway of any solution and reward "
           "the coins the stored solution pays with the engine alone (each wagon pays the same "
           "again).\n";
    std::map<std::string, std::vector<const LevelRow*>> byPackage;
    std::vector<std::string> order;
    for (const LevelRow& row : rows) {
        if (byPackage.find(row.package) == byPackage.end()) {
            order.push_back(row.package);
        }
        byPackage[row.package].push_back(&row);
    }
    for (const std::string& package : order) {
        const auto& list = byPackage[package];
        const auto one = std::count_if(list.begin(), list.end(),
                                       [](const LevelRow* r) { return r->layouts == 1; });
        const std::uint64_t most =
            (*std::max_element(list.begin(), list.end(), [](const LevelRow* a, const LevelRow* b) {
                return a->layouts < b->layouts;
            }))->layouts;
        out << "\n## " << package << "\n\n"
            << list.size() << " levels, " << one << " with exactly one layout, at most " << most
            << ".\n\n"
            << "| Level | Pieces | Kinds | Fixed | Layouts | States | Longest | Reward |\n"
            << "|---|---|---|---|---|---|---|---|\n";
        for (const LevelRow* r : list) {
            out << "| " << r->package << "/" << r->number << " | " << r->pieces << " | " << r->kinds
                << " | " << r->fixedPieces << " | ";
            if (!r->problem.empty()) {
                out << r->problem << " | | | |\n";
                continue;
            }
            out << r->layouts << " | " << (withStates ? std::to_string(r->states) : "") << " | "
                << r->longest << " | " << r->reward << " |\n";
        }
    }
    return out.str();
}

}  // namespace tools
