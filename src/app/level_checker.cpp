/*
 * Sweeps a store of levels and reports whether each can be read, is well formed and can be won by
 * its own solution. Run collects the files through ListLevels, checks each text with CheckDocument
 * and only then hands the level to Play, which starts a separate game for it. A fault is an
 * optional string passed along these stages: the first one found skips the later, costlier stages
 * and becomes the level's output line. Exceptions thrown during play turn into faults too, so one
 * broken level does not end the sweep.
 */
#include "app/level_checker.hpp"

#include <algorithm>
#include <map>
#include <ostream>
#include <vector>

#include "app/headless_game.hpp"
#include "app/options.hpp"
#include "app/tracklay_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/file_storage.hpp"
#include "game/level/level_check.hpp"
#include "game/main/game_controller.hpp"
#include "game/map/game_map_service.hpp"
#include "platform/headless/scenario_runner.hpp"

namespace app {
namespace {

// Keeps the console for the check's own lines while the games it plays log to the file.
class QuietConsole {
  public:
    QuietConsole() { engine::Log::SetConsole(false); }
    ~QuietConsole() { engine::Log::SetConsole(true); }
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;
};

// One line of the report. An entry without a path has its fault set already, which is what lets
// Run dereference path once no fault is left.
struct LevelFile {
    std::string name;  // "SIMPLE/3", or the file's own name when it is not a level
    std::optional<game::LevelPath> path;
    std::filesystem::path file;
    std::optional<std::string> fault;
};

// Packages come in the order of kAll, each with its numbered levels ascending and then its
// misnamed files by name, so the report does not depend on the order in which the storage lists
// files.
std::vector<LevelFile> ListLevels(const engine::FileStorage& storage,
                                  const std::filesystem::path& root) {
    std::vector<LevelFile> levels;
    for (const game::LevelPackage package : game::LevelPackageExtension::kAll) {
        const std::string packageName = game::LevelPackageExtension::ToString(package);
        const std::filesystem::path folder = root / packageName;
        const engine::FolderListing listing = storage.List(folder);
        // A package without a folder is passed over, so a directory may hold just some of the
        // packages.
        if (!listing.found) {
            continue;
        }
        // Keyed by number for two reasons: it sorts 2 before 10, which names would not, and it
        // exposes two files claiming one level.
        std::map<int, LevelFile> numbered;
        std::vector<LevelFile> stray;
        for (const engine::FolderEntry& item : listing.entries) {
            const std::filesystem::path file = folder / item.name;
            const std::string extension = file.extension().string();
            // Special files named like levels are listed too: reading them reports what they are.
            if (file.filename().string().starts_with('.') ||
                (extension != ".json" && extension != ".txt")) {
                continue;
            }
            const auto number = game::LevelCheck::ParseLevelNumber(file.stem().string());
            if (!number) {
                stray.push_back({packageName + "/" + file.filename().string(), std::nullopt, file,
                                 "file name is not a level number"});
                continue;
            }
            LevelFile level{packageName + "/" + std::to_string(*number),
                            game::LevelPath(*number, package), file, std::nullopt};
            if (const auto it = numbered.find(*number); it != numbered.end()) {
                // With 3.json and 3.txt side by side the level keeps one entry, whose fault names
                // both; neither is played, as nothing tells which one is meant.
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

LevelChecker::LevelChecker(engine::FileStorage& storage, std::filesystem::path assetsFolder)
    : storage_(storage), assetsFolder_(std::move(assetsFolder)) {}

std::optional<std::string> LevelChecker::CheckDocument(std::string_view text, std::string_view name,
                                                       game::TubeLevel& level) {
    return game::LevelCheck::CheckDocument(text, name, level);
}

std::optional<std::string> LevelChecker::Play(
    const game::LevelPath& path, const std::optional<std::filesystem::path>& sourceFile) const {
    // A new game for each call, so no progress carries over from one level to the next. It is
    // declared outside the try block and so outlives the handlers.
    HeadlessGame game(storage_, assetsFolder_, "check");
    // Has to be set before Start, like the level file copied below: the game then looks for its
    // levels in the data folder instead of the packaged store.
    game.hooks().SetLevelsFromData(sourceFile.has_value());
    std::optional<std::string> fault;
    try {
        if (sourceFile) {
            // The game reads data-folder levels as <PACKAGE>/<n>.txt.
            const engine::TextFile source = storage_.ReadText(*sourceFile);
            if (!source.text) {
                return "cannot be read: " + source.error;
            }
            const std::filesystem::path copy = path.GetDataFilePath(game.dataFolder());
            storage_.MakeFolders(copy.parent_path());
            // The text is copied unchanged whatever the source's extension, so a .json file also
            // lands under the name the game looks for.
            storage_.WriteAtomically(copy, *source.text);
        }
        game.Start();
        platform::ScenarioRunner& runner = game.runner();
        engine::Runtime& runtime = game.runtime();
        runner.RunLine("start " + path.GetPath());
        game::GameController& controller = game.controller();
        // A level that fails to load may leave the game in another state without throwing, so the
        // state is tested before the solution is tried.
        if (controller.State() != game::GameStates::LevelStart) {
            fault = "does not start (state " + std::string(game::ToString(controller.State())) +
                    ", see the log)";
        } else {
            // Counted in game time from before the solution is laid, so the frames spent on
            // dragging and turning pieces use up part of the allowance. Starting at 2.5, the
            // deadline is 62.5.
            const double deadline = runtime.time().time + kTrainSeconds;
            try {
                runner.RunLine("solve");
            } catch (const platform::ScenarioFailure& e) {
                // Caught apart from the outer handler so that the report tells a solution that
                // cannot be laid from a game that stopped for another reason.
                fault = std::string("solution: ") + e.what();
            }
            // Laying the last piece only sends the train; frames must go on running until it
            // arrives. A fault from the solution skips the wait.
            while (!fault && controller.State() != game::GameStates::LevelComplete &&
                   runtime.time().time < deadline) {
                runner.Frame();
            }
            // The loop also ends at the deadline, so the state decides: a train arriving in the
            // very last frame still passes. The 60 in the message is plain text and has to follow
            // kTrainSeconds.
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
    const std::vector<LevelFile> levels = ListLevels(storage_, root);
    if (levels.empty()) {
        out << "no levels in " << root.string() << std::endl;
        // An empty sweep counts as a failure, so a mistyped directory cannot pass for a good
        // result.
        return 1;
    }
    const QuietConsole quiet;
    int failed = 0;
    for (const LevelFile& level : levels) {
        std::optional<std::string> fault = level.fault;
        if (!fault) {
            const engine::TextFile file = storage_.ReadText(level.file);
            game::TubeLevel parsed;
            if (!file.text) {
                fault = "cannot be read: " + file.error;
            } else {
                fault = CheckDocument(*file.text, level.name, parsed);
            }
        }
        if (!fault) {
            // Without dir the file belongs to the packaged store, which the game reads by itself,
            // so only the level path is needed.
            fault = Play(*level.path, dir ? std::optional(level.file) : std::nullopt);
        }
        out << level.name << " " << (fault ? *fault : "ok") << std::endl;
        failed += fault ? 1 : 0;
    }
    // Each level adds at most one to failed, so the unsigned subtraction cannot wrap: 40 levels
    // with 2 failures print 38 ok.
    out << levels.size() - failed << " levels ok, " << failed << " failed" << std::endl;
    return failed == 0 ? 0 : 1;
}

}  // namespace app
