/*
 * Picks one shipped board by running the solver on each level file found one folder below Levels
 * and keeping the one with the largest state count. Every call repeats all those searches, so it
 * belongs outside timed code.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/log.hpp"
#include "game/level/level_document.hpp"
#include "tools/solver/solver.hpp"

namespace bench {

// The shipped level whose search visits the most states.
inline tools::BoardModel HardestShippedLevel(std::string& name) {
    engine::Log::SetConsole(false);
    tools::BoardModel hardest;
    std::size_t most = 0;
    const std::filesystem::path root =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "assets/Resources/Levels";
    for (const auto& package : std::filesystem::directory_iterator(root)) {
        if (!package.is_directory()) {
            continue;
        }
        for (const auto& file : std::filesystem::directory_iterator(package.path())) {
            std::ifstream in(file.path());
            std::stringstream text;
            text << in.rdbuf();
            const auto level =
                game::LevelDocument::Parse(text.str(), file.path().string(), nullptr);
            if (!level) {
                continue;
            }
            tools::BoardModel board = tools::BoardModel::FromLevel(*level);
            const tools::SolveReport report = tools::Solve(board);
            // Strictly greater, so the first of two equal counts wins, and directory order is
            // unspecified. If no level parses with a count above zero, the caller gets a default
            // board and name stays as it was.
            if (report.states > most) {
                most = report.states;
                hardest = std::move(board);
                name = package.path().filename().string() + "/" + file.path().stem().string();
            }
        }
    }
    return hardest;
}

}  // namespace bench
