#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/game_hooks.hpp"
#include "game/rules/level/tube_level.hpp"
#include "game/settings/game_setting.hpp"

namespace CLI {
class Option;
}

namespace engine {
class FileStorage;
class PreferenceStore;
class ResourceStore;
}  // namespace engine

namespace game {
class GameScene;
class LevelPath;
class GameSettingsInstaller;
}  // namespace game

namespace app {

// Plugs the game into the executable: its flags, the game scene (built again on every
// reload) and the scenario verbs that drive it.
class TracklayHooks : public GameHooks {
  public:
    TracklayHooks();
    ~TracklayHooks() override;

    void AddOptions(CLI::App& cli) override;
    // --check-levels [DIR]: the level sweep instead of the game; --code P/N: prints a shipped
    // level's share code; --play-code CODE: refuses a damaged code before the game starts.
    std::optional<int> RunCommand(const Options& options, engine::FileStorage& storage) override;
    void Start(AppContext& context) override;
    void BuildScene(AppContext& context) override;
    void TeardownScene(AppContext& context) override;
    void AddVerbs(platform::ScenarioRunner& runner) override;

    // The scene being played; null between a teardown and the next build.
    game::GameScene* scene() const { return scene_.get(); }
    engine::PreferenceStore& prefs() const { return *prefs_; }
    const game::GameSetting& setting() const { return setting_; }
    // The assets folder of the run (known from Start).
    const std::filesystem::path& assetsFolder() const { return assetsFolder_; }
    // Preferences kept somewhere else than the data folder (the browser's local storage);
    // before Start.
    void UsePreferences(std::unique_ptr<engine::PreferenceStore> prefs);
    // As --levels-from-data; takes effect at Start.
    void SetLevelsFromData(bool on) { levelsFromData_ = on; }
    // As --debug (developer mode); before Start.
    void SetDebug(bool on) { setting_.isDebug = on; }

  private:
    static int PrintCode(const engine::FileStorage& storage,
                         const std::filesystem::path& assetsFolder, const game::LevelPath& level);

    game::GameSetting setting_;
    std::filesystem::path assetsFolder_;
    bool levelsFromData_ = false;
    std::string startLevel_;
    bool startLevelDone_ = false;
    CLI::Option* checkLevels_ = nullptr;
    std::string codeOf_;
    std::string playCode_;
    std::string today_;
    std::optional<game::TubeLevel> sharedLevel_;
    bool sharedLevelDone_ = false;
    std::string checkLevelsDir_;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::unique_ptr<engine::ResourceStore> resources_;
    std::unique_ptr<game::GameSettingsInstaller> settings_;
    std::unique_ptr<game::GameScene> scene_;
};

// The game's scenario verbs, expectations and dump fields: one table per area of the game
// (src/app/verbs).
void AddGameVerbs(platform::ScenarioRunner& runner, TracklayHooks& hooks);

}  // namespace app
