/*
 * Binds the command line to members and turns them into a running game scene. AddOptions comes
 * first; RunCommand then reads the parsed values and either ends the run with an exit code or
 * keeps a decoded share-code level for later. Start makes the stores and settings that BuildScene
 * hands to each new scene, so it has to run before the first build. Those objects and the done
 * marks outlive a scene, so a level opened from the command line is not opened again after a
 * reload.
 */
#include "app/tracklay_hooks.hpp"

#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "app/level_checker.hpp"
#include "engine/log/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/storage/resource_store.hpp"
#include "game/installers/game_scene.hpp"
#include "game/installers/game_settings_installer.hpp"
#include "game/level/calendar_date.hpp"
#include "game/level/level_check.hpp"
#include "game/level/level_document.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/level_path.hpp"
#include "game/level/share_code.hpp"
#include "game/main/game_controller.hpp"

namespace app {

TracklayHooks::TracklayHooks() = default;
// Defined here, where the types that the header only forward-declares are complete, as the
// unique_ptr members need. scene_ is the last member, so it is destroyed before the settings and
// stores it was built with.
TracklayHooks::~TracklayHooks() = default;

// The parser writes straight into members of this object, so it must stay in place until parsing
// is over. A check returns an empty string to accept a value and a message to refuse it.
void TracklayHooks::AddOptions(CLI::App& cli) {
    cli.add_flag("--debug", setting_.isDebug, "Developer mode: the level editor");
    cli.add_flag("--levels-from-data", levelsFromData_,
                 "Read level files from the data folder instead of the packaged store");
    cli.add_option("--level", startLevel_, "Start a level at once (PACKAGE/N)")
        ->check([](const std::string& text) {
            return game::LevelPath::Parse(text) ? std::string() : "expected PACKAGE/N";
        });
    // The option itself is kept because an empty folder is a valid choice (the packaged store):
    // its count, not the text, tells whether the flag was given.
    checkLevels_ = cli.add_option("--check-levels", checkLevelsDir_,
                                  "Check every level (the packaged store, or the package "
                                  "folders of DIR) and exit")
                       ->expected(0, 1);
    cli.add_option("--code", codeOf_,
                   "Print the share code of a shipped level (PACKAGE/N) and exit")
        ->check([](const std::string& text) {
            return game::LevelPath::Parse(text) ? std::string() : "expected PACKAGE/N";
        });
    cli.add_option("--today", today_, "Play as if it were this day (YYYY-MM-DD)")
        ->check([](const std::string& text) {
            return game::CalendarDate::Parse(text) ? std::string() : "expected YYYY-MM-DD";
        });
    // An empty code (a shell variable that was not set) is refused with the reason, not
    // taken for no code at all.
    cli.add_option("--play-code", playCode_, "Play the level of a share code")
        ->check([](const std::string& text) {
            std::string error;
            // Only an empty text is refused here; a damaged code that is not empty passes the
            // parser and is refused by RunCommand with exit code 1.
            return text.empty() && !game::ShareCode::Decode(text, &error) ? error : std::string();
        });
}

// A number ends the run with that exit code, nullopt lets it go on. --code is answered first; a
// good --play-code falls through, so --check-levels still runs beside it.
std::optional<int> TracklayHooks::RunCommand(const Options& options, engine::FileStorage& storage) {
    if (!codeOf_.empty()) {
        // The dereference holds because the check in AddOptions accepted only text that Parse can
        // read.
        return PrintCode(storage, options.assetsFolder, *game::LevelPath::Parse(codeOf_));
    }
    if (!playCode_.empty()) {
        std::string error;
        sharedLevel_ = game::ShareCode::Decode(playCode_, &error);
        if (!sharedLevel_) {
            std::cerr << error << "\n";
            return 1;
        }
        // A code is checked as a level file is before a board is built from it.
        game::TubeLevel checked;
        if (const auto fault = game::LevelCheck::CheckDocument(
                game::LevelDocument::Write(*sharedLevel_), "level code", checked)) {
            std::cerr << "The level of the code cannot be played: " << *fault << "\n";
            return 1;
        }
    }
    if (checkLevels_ == nullptr || checkLevels_->count() == 0) {
        return std::nullopt;
    }
    const LevelChecker checker(storage, options.assetsFolder);
    return checker.Run(checkLevelsDir_.empty()
                           ? std::nullopt
                           : std::optional<std::filesystem::path>(checkLevelsDir_),
                       std::cout);
}

// The code goes to standard output and failures to standard error, so a caller can capture the
// code alone.
int TracklayHooks::PrintCode(const engine::FileStorage& storage,
                             const std::filesystem::path& assetsFolder,
                             const game::LevelPath& level) {
    const engine::ResourceStore store(storage, assetsFolder / "Resources");
    const std::string address = level.GetResourceAddress();
    const std::optional<std::string> text = store.LoadText(address);
    if (!text) {
        std::cerr << "No level " << level.GetPath() << " is shipped\n";
        return 1;
    }
    std::string error;
    const std::optional<game::TubeLevel> document =
        game::LevelDocument::Parse(*text, address, &error);
    if (!document) {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << game::ShareCode::Encode(*document) << "\n";
    return 0;
}

void TracklayHooks::Start(AppContext& context) {
    // Must be set before setting_ is passed to GameSettingsInstaller::Load below.
    setting_.loadLevelFromResources = !levelsFromData_;
    if (!today_.empty()) {
        context.platform.system.OverrideToday(today_);
    }
    assetsFolder_ = context.options.assetsFolder;
    // A store given through UsePreferences is kept; the data folder is the fallback.
    if (!prefs_) {
        prefs_ =
            std::make_unique<engine::PreferenceStore>(context.storage, context.options.dataFolder);
    }
    game::LevelManager::RemoveStaleTemporaryFiles(context.storage, context.options.dataFolder);
    resources_ = std::make_unique<engine::ResourceStore>(
        context.storage, context.options.assetsFolder / "Resources");
    settings_ = std::make_unique<game::GameSettingsInstaller>(
        game::GameSettingsInstaller::Load(context.storage, context.options.assetsFolder, setting_));
}

void TracklayHooks::UsePreferences(std::unique_ptr<engine::PreferenceStore> prefs) {
    prefs_ = std::move(prefs);
}

// Dereferences what Start made. Assigning scene_ would drop an old scene without its Teardown
// call, so TeardownScene goes first.
void TracklayHooks::BuildScene(AppContext& context) {
    scene_ = std::make_unique<game::GameScene>(context.runtime, context.storage, *prefs_,
                                               *resources_, *settings_, context.options.dataFolder);
    scene_->Build();
    // --play-code opens its level once, as --level does, on no package's file.
    if (sharedLevel_ && !sharedLevelDone_) {
        // Marked before the start, so a level that fails to open is not tried again on the next
        // reload.
        sharedLevelDone_ = true;
        engine::Scene::Guard("--play-code", [&] {
            // The level has to be in the LevelManager before StartGame runs, as the path passed
            // there names no level file.
            scene_->container().Resolve<game::LevelManager>().SetSharedLevel(*sharedLevel_);
            scene_->gameController().StartGame(
                game::LevelPath(game::LevelPath::kNewLevelNumber, game::LevelPackage::SIMPLE));
        });
        return;
    }
    // --level starts its level once, when the first scene is ready; a reload goes to the menu.
    if (startLevel_.empty() || startLevelDone_) {
        return;
    }
    startLevelDone_ = true;
    const auto level = game::LevelPath::Parse(startLevel_);
    engine::Scene::Guard("--level", [&] { scene_->gameController().StartGame(*level); });
}

// Does nothing when there is no scene, so a second call is harmless. Afterwards scene() returns
// null until the next build.
void TracklayHooks::TeardownScene(AppContext&) {
    if (scene_) {
        scene_->Teardown();
    }
    scene_.reset();
}

// The verbs get the hooks and not the scene, because a reload replaces the scene while the hooks
// stay.
void TracklayHooks::AddVerbs(platform::ScenarioRunner& runner) {
    AddGameVerbs(runner, *this);
}

}  // namespace app
