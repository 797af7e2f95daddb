// tracklay_solver: the figures of levels, one line of JSON per level.
//   tracklay_solver [--cap N] [--max-states N] FILE...
//   tracklay_solver [--cap N] --package DIR    (every <n>.json of DIR in number order)
//   tracklay_solver --table docs/levels.md [--levels assets/Resources/Levels]
//                                              (the level table of every package)
//   tracklay_solver --check [--levels assets/Resources/Levels]
//                                              (every rule a shipped level and a package's
//                                               ramp break, one line each)

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "CLI/CLI.hpp"
#include "engine/storage/disk_storage.hpp"
#include "tools/solver/level_files.hpp"
#include "tools/solver/level_table.hpp"
#include "tools/solver/report_json.hpp"

// Parses the command line and runs one of three modes, each ending in its own return: --check
// comes first, then --table, and otherwise the given files are solved one by one. The first two
// measure whole package folders by the rules' search, while the last uses the options given here.
// The exit status is 0 when nothing is wrong, 1 for faults or failures and 2 when there is nothing
// to solve.
int main(int argc, char** argv) {
    CLI::App app{"Solves Tracklay levels: solvable, solutions, fewest pieces, longest railway"};
    tools::SolverOptions options;
    std::vector<std::filesystem::path> files;
    std::filesystem::path package;
    // These two write into options, which only the file-by-file mode reads; a value not given
    // keeps the default of SolverOptions.
    app.add_option("--cap", options.cap, "count solutions up to this many");
    app.add_option("--max-states", options.maxStates, "search states remembered at most");
    app.add_option("--package", package, "a package folder of level files")
        ->check(CLI::ExistingDirectory);
    app.add_option("files", files, "level files");
    std::filesystem::path table;
    // Relative to the working directory. The folder check below runs on a value given on the
    // command line, not on this default.
    std::filesystem::path levels = "assets/Resources/Levels";
    app.add_option("--table", table, "write the level table of every package to this file");
    app.add_option("--levels", levels, "the folder of package folders for --table and --check")
        ->check(CLI::ExistingDirectory);
    bool check = false;
    app.add_flag("--check", check, "list the rules the shipped levels and ramps break");
    // The macro returns from main on a parse error and also after --help, so the code below sees
    // only a parsed command line.
    CLI11_PARSE(app, argc, argv);
    engine::DiskStorage storage;
    if (check) {
        const auto faults = tools::ShippedFaults(tools::ShippedRows(storage, levels));
        for (const std::string& fault : faults) {
            std::cout << fault << "\n";
        }
        return faults.empty() ? 0 : 1;
    }
    if (!table.empty()) {
        const auto rows = tools::ShippedRows(storage, levels);
        if (rows.empty()) {
            std::cerr << "No levels in " << levels << "\n";
            return 1;
        }
        try {
            storage.WriteAtomically(table, tools::LevelTableMarkdown(rows));
        } catch (const std::runtime_error& e) {
            std::cerr << e.what() << "\n";
            return 1;
        }
        // The table is already written by now, with the problems shown in their rows. The status
        // reports levels with a problem, not broken rules, which are left to --check.
        const bool broken = std::any_of(
            rows.begin(), rows.end(), [](const tools::LevelRow& r) { return !r.problem.empty(); });
        return broken ? 1 : 0;
    }
    if (!package.empty()) {
        // The folder's files join any named on the command line and come after them.
        const auto more = tools::PackageFiles(storage, package);
        files.insert(files.end(), more.begin(), more.end());
    }
    if (files.empty()) {
        std::cerr << app.help();
        return 2;
    }

    int failures = 0;
    for (const auto& file : files) {
        std::string error;
        const auto level = tools::ReadLevelFile(storage, file, error);
        if (!level) {
            // A file that cannot be read still gives its line of JSON on standard output, so a
            // reader finds one line per file, and the run goes on.
            std::cout
                << nlohmann::json{{"level", tools::LevelName(file)}, {"problem", error}}.dump()
                << "\n";
            ++failures;
            continue;
        }
        // A steady clock does not jump when the system time is set. The time covers building the
        // board and the search, but not the stored solution's check or the difficulty.
        const auto started = std::chrono::steady_clock::now();
        const tools::BoardModel board = tools::BoardModel::FromLevel(*level);
        const tools::SolveReport report = tools::Solve(board, options);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - started;
        const tools::RouteVerdict stored = tools::CheckRoute(board, board.storedSolution);
        const tools::Difficulty difficulty = tools::DifficultyOf(board, report, options);
        // std::endl flushes after each level, so finished results show up while a long search is
        // still running.
        std::cout << tools::ReportJson(tools::LevelName(file), report, stored, took.count(),
                                       difficulty)
                         .dump()
                  << std::endl;
        // Both are needed: a level can be solvable while its stored solution does not solve it.
        if (!report.solvable || !stored.solved) {
            ++failures;
        }
    }
    // The count is not returned itself, since POSIX keeps only the low eight bits of the status
    // and 256 failures would read as success.
    return failures == 0 ? 0 : 1;
}
