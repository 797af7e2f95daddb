// tracklay_tighten: cuts off the other railways of levels with obstacles (and, where no
// obstacle can tell two railways apart, by letting the level lay a piece of its stored
// solution), hands back every laid piece no railway needs, and keeps every rule of a shipped
// level. One line of JSON per level; --write replaces the files.
//   tracklay_tighten [--max-railways N] [--max-stones N] [--max-fixed N] [--laid-first]
//                    [--keep-laid] [--laid-share F] [--write] FILE...
//   tracklay_tighten --target-bits B [--tolerance T] [--write] FILE...
//                    (brings each level's difficulty towards B by obstacles alone)

#include <filesystem>
#include <iostream>

#include "CLI/CLI.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/disk_storage.hpp"
#include "tools/solver/level_files.hpp"
#include "tools/solver/report_json.hpp"
#include "tools/tighten/tighten.hpp"
#include "tools/tighten/tune.hpp"

int main(int argc, char** argv) {
    CLI::App app{"Tightens Tracklay levels to at most a number of railways"};
    tools::TightenOptions options;
    std::vector<std::filesystem::path> files;
    bool write = false;
    app.add_option("--max-railways", options.maxRailways, "most distinct railways allowed")
        ->check(CLI::PositiveNumber);
    app.add_option("--max-stones", options.maxStones, "obstacles added at most");
    app.add_option("--max-fixed", options.maxFixed, "stored pieces the level may lay at most");
    app.add_flag("--laid-first", options.laidFirst, "cut railways with laid pieces first");
    bool keepLaid = false;
    app.add_flag("--keep-laid", keepLaid, "hand back no laid piece the level had");
    app.add_option("--laid-share", options.laidShare, "share of route cells laid at most");
    app.add_flag("--write", write, "replace each level file with its tightened form");
    tools::TuneOptions tune;
    app.add_option("--target-bits", tune.targetBits, "tune the difficulty to this many bits");
    app.add_option("--tolerance", tune.tolerance, "bits off the target that are near enough");
    app.add_option("files", files, "level files")->required()->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);
    options.handBack = !keepLaid;
    engine::Log::SetConsole(false);
    engine::DiskStorage storage;

    int failures = 0;
    for (const auto& file : files) {
        nlohmann::json line{{"level", tools::LevelName(file)}};
        std::string error;
        const auto level = tools::ReadLevelFile(storage, file, error);
        if (!level) {
            line["problem"] = error;
            std::cout << line.dump() << std::endl;
            ++failures;
            continue;
        }
        if (tune.targetBits > 0) {
            const tools::TuneResult tuned = tools::Tune(*level, tune);
            line["bitsBefore"] = tuned.before.bits;
            line["bitsAfter"] = tuned.after.bits;
            line["decisions"] = tuned.after.decisions;
            line["removed"] = tuned.removed;
            line["added"] = tuned.added;
            line["reached"] = tuned.reached;
            if (write && !(tuned.level == *level) &&
                !tools::WriteLevelFile(storage, file, tuned.level)) {
                line["problem"] = "cannot write " + file.string();
                ++failures;
            }
            std::cout << line.dump() << std::endl;
            continue;
        }
        const tools::TightenResult result = tools::Tighten(*level, options);
        line["railwaysBefore"] = result.before.railways;
        line["railwaysAfter"] = result.after.railways;
        line["routesAfter"] = result.after.routes;
        line["statesAfter"] = result.after.states;
        nlohmann::json stones = nlohmann::json::array();
        for (const game::Vector2Int c : result.stones) {
            stones.push_back({{"x", c.x}, {"y", c.y}});
        }
        line["stones"] = stones;
        line["fixed"] = tools::PlacementsJson(result.fixed);
        line["handedBack"] = tools::PlacementsJson(result.handedBack);
        line["tight"] = result.tight;
        if (!result.problem.empty()) {
            line["problem"] = result.problem;
            ++failures;
        }
        if (write && !(result.level == *level) &&
            !tools::WriteLevelFile(storage, file, result.level)) {
            line["problem"] = "cannot write " + file.string();
            ++failures;
        }
        std::cout << line.dump() << std::endl;
    }
    return failures == 0 ? 0 : 1;
}
