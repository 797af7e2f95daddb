#include "app/level_checker.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <system_error>
#include <vector>

#include "app/headless_game.hpp"
#include "app/options.hpp"
#include "app/tracklay_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/safe_json.hpp"
#include "game/level/level_document.hpp"
#include "game/main/game_controller.hpp"
#include "game/map/game_map_service.hpp"
#include "game/rules/shape_table.hpp"
#include "platform/headless/scenario_runner.hpp"

namespace app {
namespace {

using game::Vector2Int;

std::string CellText(Vector2Int cell) {
    return "(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
}

// The cells an object of the given length covers from its origin, turned rotate quarter
// turns counter-clockwise about the origin: (dx, dy) -> (-dy, dx) per turn.
// The cells an object covers, from the rules' shape table.
std::vector<Vector2Int> Footprint(const game::rules::Shape& shape, Vector2Int origin) {
    const game::rules::PlacedShape placed = game::rules::Place(shape, origin);
    return {placed.Cells().begin(), placed.Cells().end()};
}

// Who stands on each cell. A river cell takes one bridge on top.
class Occupancy {
  public:
    std::optional<std::string> Put(Vector2Int cell, const std::string& what, bool river,
                                   bool bridge) {
        const auto key = std::make_pair(cell.x, cell.y);
        const auto it = cells_.find(key);
        if (it == cells_.end()) {
            cells_.emplace(key, Entry{what, river, false});
            return std::nullopt;
        }
        if (bridge && it->second.river && !it->second.bridged) {
            it->second.bridged = true;
            return std::nullopt;
        }
        return what + " and " + it->second.what + " share cell " + CellText(cell);
    }

  private:
    struct Entry {
        std::string what;
        bool river = false;
        bool bridged = false;
    };
    std::map<std::pair<int, int>, Entry> cells_;
};

// Removes the "level file NAME: " the document reader puts first; the line names the level.
std::string WithoutSource(std::string error, std::string_view name) {
    const std::string prefix = "level file " + std::string(name) + ": ";
    if (error.starts_with(prefix)) {
        error.erase(0, prefix.size());
    }
    return error;
}

std::optional<std::string> CheckRotations(const game::TubeLevel& level) {
    const auto bad = [](std::int32_t r) { return r < 0 || r > 3; };
    const auto fault = [](const char* list, std::size_t i, std::int32_t r) {
        return std::string(list) + "[" + std::to_string(i) + "]: invalid rotate " +
               std::to_string(r) + " (0 to 3)";
    };
    for (std::size_t i = 0; i < level.inventory.size(); ++i) {
        if (bad(level.inventory[i].rotate)) {
            return fault("inventory", i, level.inventory[i].rotate);
        }
    }
    for (std::size_t i = 0; i < level.stations.size(); ++i) {
        if (bad(level.stations[i].rotate)) {
            return fault("stations", i, level.stations[i].rotate);
        }
    }
    for (std::size_t i = 0; i < level.portals.size(); ++i) {
        if (bad(level.portals[i].rotate)) {
            return fault("portals", i, level.portals[i].rotate);
        }
    }
    for (std::size_t i = 0; i < level.rivers.size(); ++i) {
        if (bad(level.rivers[i].rotate)) {
            return fault("rivers", i, level.rivers[i].rotate);
        }
    }
    for (std::size_t i = 0; i < level.inventory.size(); ++i) {
        if (level.inventory[i].tubeType == game::TubeType::NONE) {
            return "inventory[" + std::to_string(i) + "]: a piece of kind NONE";
        }
    }
    return std::nullopt;
}

// Every object with its cells, in the order faults are reported.
struct Placed {
    std::string what;
    std::vector<Vector2Int> cells;
    bool fixed = true;
    bool river = false;
    bool bridge = false;
};

std::vector<Placed> PlaceAll(const game::TubeLevel& level) {
    std::vector<Placed> all;
    const auto label = [](const char* list, std::size_t i) {
        return std::string(list) + "[" + std::to_string(i) + "]";
    };
    for (std::size_t i = 0; i < level.stations.size(); ++i) {
        const auto& s = level.stations[i];
        all.push_back(
            {label("stations", i), Footprint(game::rules::StationShape(s.rotate), s.position)});
    }
    for (std::size_t i = 0; i < level.stones.size(); ++i) {
        all.push_back({label("stones", i), {level.stones[i].position}});
    }
    for (std::size_t i = 0; i < level.portals.size(); ++i) {
        all.push_back({label("portals", i), {level.portals[i].position}});
    }
    for (std::size_t i = 0; i < level.rivers.size(); ++i) {
        all.push_back({label("rivers", i), {level.rivers[i].position}, true, true});
    }
    for (std::size_t i = 0; i < level.inventory.size(); ++i) {
        const auto& p = level.inventory[i];
        const bool fixed = p.projection == game::TubeProjectionType::STATIC ||
                           p.projection == game::TubeProjectionType::DECORATE;
        all.push_back({label("inventory", i),
                       Footprint(game::rules::PieceShape(p.tubeType, p.rotate), p.position), fixed,
                       false, p.tubeType == game::TubeType::BRIDGE});
    }
    return all;
}

std::optional<int> LevelNumber(const std::string& stem) {
    int number = 0;
    const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
    if (stem.empty() || error != std::errc{} || end != stem.data() + stem.size() || number < 0) {
        return std::nullopt;
    }
    return number;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps the console for the check's own lines while the games it plays log to the file.
class QuietConsole {
  public:
    QuietConsole() { engine::Log::SetConsole(false); }
    ~QuietConsole() { engine::Log::SetConsole(true); }
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;
};

struct LevelFile {
    std::string name;  // "SIMPLE/3", or the file's own name when it is not a level
    std::optional<game::LevelPath> path;
    std::filesystem::path file;
    std::optional<std::string> fault;
};

std::vector<LevelFile> ListLevels(const std::filesystem::path& root) {
    std::vector<LevelFile> levels;
    for (const game::LevelPackage package : game::LevelPackageExtension::kAll) {
        const std::string packageName = game::LevelPackageExtension::ToString(package);
        const std::filesystem::path folder = root / packageName;
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) {
            continue;
        }
        std::map<int, LevelFile> numbered;
        std::vector<LevelFile> stray;
        for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
            const std::filesystem::path& file = item.path();
            const std::string extension = file.extension().string();
            if (!item.is_regular_file() || (extension != ".json" && extension != ".txt")) {
                continue;
            }
            const auto number = LevelNumber(file.stem().string());
            if (!number) {
                stray.push_back({packageName + "/" + file.filename().string(), std::nullopt, file,
                                 "file name is not a level number"});
                continue;
            }
            LevelFile level{packageName + "/" + std::to_string(*number),
                            game::LevelPath(*number, package), file, std::nullopt};
            if (const auto it = numbered.find(*number); it != numbered.end()) {
                it->second.fault = "two files: " + it->second.file.filename().string() + " and " +
                                   file.filename().string();
                continue;
            }
            numbered.emplace(*number, std::move(level));
        }
        std::sort(stray.begin(), stray.end(),
                  [](const LevelFile& a, const LevelFile& b) { return a.name < b.name; });
        for (auto& [number, level] : numbered) {
            levels.push_back(std::move(level));
        }
        for (auto& level : stray) {
            levels.push_back(std::move(level));
        }
    }
    return levels;
}

}  // namespace

LevelChecker::LevelChecker(std::filesystem::path assetsFolder)
    : assetsFolder_(std::move(assetsFolder)) {}

std::optional<std::string> LevelChecker::CheckDocument(std::string_view text, std::string_view name,
                                                       game::TubeLevel& level) {
    std::string error;
    if (!engine::ParseJsonSafely(text, name, &error)) {
        return "does not parse: " + error;
    }
    auto parsed = game::LevelDocument::Parse(text, name, &error);
    if (!parsed) {
        return "invalid: " + WithoutSource(error, name);
    }
    level = std::move(*parsed);
    if (auto fault = CheckRotations(level)) {
        return "invalid: " + *fault;
    }
    const std::vector<Placed> all = PlaceAll(level);
    for (const Placed& placed : all) {
        for (const Vector2Int cell : placed.cells) {
            if (!game::GameMapService::IsOnBoard(cell.x, cell.y)) {
                return placed.what + " has cell " + CellText(cell) + " off the board";
            }
        }
    }
    if (level.stations.size() != 2) {
        return std::to_string(level.stations.size()) + " stations, not exactly two";
    }
    // The route jumps from a portal to its partner; one without a partner leads nowhere.
    if (level.portals.size() % 2 != 0) {
        return std::to_string(level.portals.size()) + " portals, not in pairs";
    }
    Occupancy occupancy;
    for (const Placed& placed : all) {
        if (!placed.fixed) {
            continue;
        }
        for (const Vector2Int cell : placed.cells) {
            if (auto fault = occupancy.Put(cell, placed.what, placed.river, placed.bridge)) {
                return *fault;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> LevelChecker::Play(
    const game::LevelPath& path, const std::optional<std::filesystem::path>& sourceFile) const {
    HeadlessGame game(assetsFolder_, "check");
    if (sourceFile) {
        // The game reads data-folder levels as <PACKAGE>/<n>.txt.
        const std::filesystem::path copy = path.GetDataFilePath(game.dataFolder());
        std::filesystem::create_directories(copy.parent_path());
        std::filesystem::copy_file(*sourceFile, copy);
    }
    game.hooks().SetLevelsFromData(sourceFile.has_value());
    std::optional<std::string> fault;
    try {
        game.Start();
        platform::ScenarioRunner& runner = game.runner();
        engine::Runtime& runtime = game.runtime();
        runner.RunLine("start " + path.GetPath());
        game::GameController& controller = game.controller();
        if (controller.State() != game::GameStates::LevelStart) {
            fault = "does not start (state " + std::string(game::ToString(controller.State())) +
                    ", see the log)";
        } else {
            const double deadline = runtime.time().time + kTrainSeconds;
            try {
                runner.RunLine("solve");
            } catch (const platform::ScenarioFailure& e) {
                fault = std::string("solution: ") + e.what();
            }
            while (!fault && controller.State() != game::GameStates::LevelComplete &&
                   runtime.time().time < deadline) {
                runner.Frame();
            }
            if (!fault && controller.State() != game::GameStates::LevelComplete) {
                fault = "solution does not bring the train home within 60 s (state " +
                        std::string(game::ToString(controller.State())) + ")";
            }
        }
    } catch (const std::exception& e) {
        fault = std::string("stopped: ") + e.what();
    }
    return fault;
}

int LevelChecker::Run(const std::optional<std::filesystem::path>& dir, std::ostream& out) const {
    const std::filesystem::path root = dir ? *dir : assetsFolder_ / "Resources" / "Levels";
    const std::vector<LevelFile> levels = ListLevels(root);
    if (levels.empty()) {
        out << "no levels in " << root.string() << std::endl;
        return 1;
    }
    const QuietConsole quiet;
    int failed = 0;
    for (const LevelFile& level : levels) {
        std::optional<std::string> fault = level.fault;
        if (!fault) {
            const auto text = ReadFile(level.file);
            game::TubeLevel parsed;
            if (!text) {
                fault = "cannot be read";
            } else {
                fault = CheckDocument(*text, level.name, parsed);
            }
        }
        if (!fault) {
            fault = Play(*level.path, dir ? std::optional(level.file) : std::nullopt);
        }
        out << level.name << " " << (fault ? *fault : "ok") << std::endl;
        failed += fault ? 1 : 0;
    }
    out << levels.size() - failed << " levels ok, " << failed << " failed" << std::endl;
    return failed == 0 ? 0 : 1;
}

}  // namespace app
