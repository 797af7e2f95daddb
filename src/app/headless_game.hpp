#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/game_hooks.hpp"
#include "app/options.hpp"
#include "app/tracklay_hooks.hpp"
#include "engine/runtime/runtime.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/headless/scenario_runner.hpp"

namespace engine {
class FileStorage;
}

namespace game {
class GameController;
}

namespace app {

// A throwaway game, built as the executable builds it, in a data folder of its own that is
// removed afterwards, so progress and coins of one run stay out of the next. The level
// checker and the gallery play levels through it. Every file of the game goes through the
// storage given, which outlives the game.
class HeadlessGame {
  public:
    // name marks the temporary data folder on the disk ("check", "gallery").
    HeadlessGame(engine::FileStorage& storage, std::filesystem::path assetsFolder,
                 const std::string& name);
    // A game on a data folder that is only named, not made: for a storage that is not the
    // disk (in memory), where the folder is the storage's business.
    struct DataFolderAt {
        std::filesystem::path path;
    };
    HeadlessGame(engine::FileStorage& storage, std::filesystem::path assetsFolder,
                 DataFolderAt dataFolder);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;
    ~HeadlessGame();

    // Fill the data folder and set the hooks before Start.
    const std::filesystem::path& dataFolder() const { return options_.dataFolder; }
    engine::FileStorage& storage() { return storage_; }
    TracklayHooks& hooks() { return hooks_; }

    // Builds the game scene, adds the game's verbs and runs its first frame.
    void Start();

    platform::ScenarioRunner& runner() { return *runner_; }
    engine::Runtime& runtime() { return runtime_; }
    game::GameController& controller();

  private:
    // Made first and removed last, after everything that may still write into it.
    class TempFolder {
      public:
        explicit TempFolder(const std::string& name);
        TempFolder(const TempFolder&) = delete;
        TempFolder& operator=(const TempFolder&) = delete;
        ~TempFolder();
        const std::filesystem::path& path() const { return path_; }

      private:
        std::filesystem::path path_;
    };

    std::optional<TempFolder> folder_;
    engine::FileStorage& storage_;
    Options options_;
    platform::HeadlessPlatform platform_;
    engine::Runtime runtime_;
    TracklayHooks hooks_;
    AppContext context_;
    std::optional<platform::ScenarioRunner> runner_;
};

}  // namespace app
