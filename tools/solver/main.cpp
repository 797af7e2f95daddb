// tracklay_solver: the figures of levels, one line of JSON per level.
//   tracklay_solver [--cap N] [--max-states N] FILE...
//   tracklay_solver [--cap N] --package DIR    (every <n>.json of DIR in number order)

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "CLI/CLI.hpp"
#include "engine/log/log.hpp"
#include "game/level/level_document.hpp"
#include "tools/solver/report_json.hpp"

namespace {

std::vector<std::filesystem::path> PackageFiles(const std::filesystem::path& dir) {
    std::vector<std::pair<long, std::filesystem::path>> numbered;
    for (const auto& item : std::filesystem::directory_iterator(dir)) {
        const std::string stem = item.path().stem().string();
        if (item.path().extension() != ".json" || stem.empty() ||
            !std::all_of(stem.begin(), stem.end(),
                         [](unsigned char c) { return std::isdigit(c); })) {
            continue;
        }
        numbered.emplace_back(std::stol(stem), item.path());
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::filesystem::path> out;
    for (auto& [n, path] : numbered) {
        out.push_back(path);
    }
    return out;
}

std::string LevelName(const std::filesystem::path& file) {
    return file.parent_path().filename().string() + "/" + file.stem().string();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Solves Tracklay levels: solvable, solutions, fewest pieces, longest railway"};
    tools::SolverOptions options;
    std::vector<std::filesystem::path> files;
    std::filesystem::path package;
    app.add_option("--cap", options.cap, "count solutions up to this many");
    app.add_option("--max-states", options.maxStates, "search states remembered at most");
    app.add_option("--package", package, "a package folder of level files")
        ->check(CLI::ExistingDirectory);
    app.add_option("files", files, "level files");
    CLI11_PARSE(app, argc, argv);
    engine::Log::SetConsole(false);
    if (!package.empty()) {
        const auto more = PackageFiles(package);
        files.insert(files.end(), more.begin(), more.end());
    }
    if (files.empty()) {
        std::cerr << app.help();
        return 2;
    }

    int failures = 0;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        const auto level =
            in ? game::LevelDocument::Parse(text.str(), file.string(), &error) : std::nullopt;
        if (!level) {
            std::cout << nlohmann::json{{"level", LevelName(file)},
                                        {"problem", in ? error : "cannot read " + file.string()}}
                             .dump()
                      << "\n";
            ++failures;
            continue;
        }
        const auto started = std::chrono::steady_clock::now();
        const tools::BoardModel board = tools::BoardModel::FromLevel(*level);
        const tools::SolveReport report = tools::Solve(board, options);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - started;
        const tools::RouteVerdict stored = tools::CheckRoute(board, board.storedSolution);
        std::cout << tools::ReportJson(LevelName(file), report, stored, took.count()).dump()
                  << std::endl;
        if (!report.solvable || !stored.solved) {
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
