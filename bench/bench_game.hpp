/*
 * Builds a whole game on a null platform and steps it by hand, so a benchmark can drive it one
 * fixed frame at a time with no input. Each public constructor ends in the private one, which
 * settles where levels are read from, builds the scene and runs the first frame. After that a
 * caller uses StartAndRun to get a train moving and Tick to advance it, or reaches the controller,
 * runtime and container directly. Destruction tears the scene down and deletes the data folder.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "engine/log/log.hpp"
#include "engine/platform/null_platform.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/storage/disk_storage.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/storage/resource_store.hpp"
#include "game/base/player_prefs_utils.hpp"
#include "game/installers/game_scene.hpp"
#include "game/installers/game_settings_installer.hpp"
#include "game/level/level_document.hpp"
#include "game/level/level_path.hpp"
#include "game/main/game_controller.hpp"
#include "game/menu/dialog/confirm_dialog_controller.hpp"
#include "game/rules/level/tube_level.hpp"
#include "game/settings/game_setting.hpp"

namespace bench {

// Found from this header's own path, so /src/bench/bench_game.hpp gives /src/assets. The source
// tree must still be in place when a benchmark runs.
inline const std::filesystem::path kAssets =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
constexpr float kFrame = 1.0f / 60.0f;

// A headless game scene with its console quiet and a data folder of its own. Levels come
// from the packaged store, or, when one is given, the game reads that level from the data
// folder instead.
class BenchGame {
  public:
    BenchGame() : BenchGame(std::nullopt, 0) {}
    // The packaged levels on a screen of the given size.
    explicit BenchGame(engine::Vec2 screen) : BenchGame(std::nullopt, 0, screen) {}
    BenchGame(const game::LevelPath& path, const game::TubeLevel& level, int wagons = 0,
              engine::Vec2 screen = engine::NullPlatform().screen)
        : BenchGame(std::optional<Written>({path, level}), wagons, screen) {}
    ~BenchGame() {
        // Teardown runs first, while the folder and every member still exist. The error_code
        // overload keeps a failed delete from throwing out of the destructor.
        scene_->Teardown();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    void Tick() { runtime_.Tick(engine::InputSnapshot{}, kFrame); }
    // Starts a level and lets the route check send the train; true when it did. A
    // congratulation still open from the last run is answered first, as a player would.
    bool StartAndRun(const game::LevelPath& path) {
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* dialog = runtime_.scene().Find("CongradulationDialog");
            auto* answer =
                dialog != nullptr ? dialog->GetComponent<game::ConfirmDialogController>() : nullptr;
            if (answer == nullptr) {
                break;
            }
            answer->Decline();
            Tick();
        }
        controller().StartGame(path);
        // Ten frames at most, about 0.17 s of game time; a train not sent by then counts as a
        // failed start.
        for (int i = 0; i < 10 && controller().State() != game::GameStates::GoTrain; ++i) {
            Tick();
        }
        return controller().State() == game::GameStates::GoTrain;
    }
    game::GameController& controller() { return scene_->gameController(); }
    engine::Runtime& runtime() { return runtime_; }
    engine::Container& container() { return scene_->container(); }

  private:
    struct Written {
        game::LevelPath path;
        game::TubeLevel level;
    };

    BenchGame(const std::optional<Written>& written, int wagons,
              engine::Vec2 screen = engine::NullPlatform().screen)
        : data_(FreshFolder()),
          platform_(screen),
          runtime_(platform_, 1),
          prefs_(engine::PreferenceStore::InMemory()),
          resources_(storage_, kAssets / "Resources") {
        engine::Log::SetConsole(false);
        if (written) {
            const std::filesystem::path file = written->path.GetDataFilePath(data_);
            std::filesystem::create_directories(file.parent_path());
            // The temporary stream closes at the end of this statement, so the level is written
            // out before the scene is built.
            std::ofstream(file) << game::LevelDocument::Write(written->level);
        }
        prefs_.SetInt(game::PlayerPrefsUtils::WAGON_COUNT, wagons);
        // False only when a level was written above. Load is given this setting, so it has to be
        // set first.
        setting_.loadLevelFromResources = !written.has_value();
        settings_ = std::make_unique<game::GameSettingsInstaller>(
            game::GameSettingsInstaller::Load(storage_, kAssets, setting_));
        scene_ = std::make_unique<game::GameScene>(runtime_, storage_, prefs_, resources_,
                                                   *settings_, data_);
        scene_->Build();
        Tick();
    }

    static std::filesystem::path FreshFolder() {
        static int counter = 0;
        // The process id keeps benchmarks running side by side apart and the counter separates
        // games within one process: process 4242 gets a name ending in 4242-1, then 4242-2.
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() /
            ("tracklay-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(folder);
        return folder;
    }

    // Declaration order matters here: runtime_ is built from platform_ and resources_ from
    // storage_, so each must come after its source. scene_ is built from members above it, so it
    // stays last and is destroyed first.
    std::filesystem::path data_;
    engine::NullPlatform platform_;
    engine::Runtime runtime_;
    engine::DiskStorage storage_;
    engine::PreferenceStore prefs_;
    engine::ResourceStore resources_;
    game::GameSetting setting_;
    std::unique_ptr<game::GameSettingsInstaller> settings_;
    std::unique_ptr<game::GameScene> scene_;
};

}  // namespace bench
