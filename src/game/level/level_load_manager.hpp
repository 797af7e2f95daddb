#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/lifecycle.hpp"
#include "game/level/level_btn_param.hpp"
#include "game/level/level_path.hpp"
#include "game/rules/level/level_package.hpp"
#include "game/settings/game_setting.hpp"

namespace engine {
class PreferenceStore;
class Random;
class ResourceStore;
}  // namespace engine

namespace game {

// The level catalogue: every level file of every package with its state from the
// player's progress, sorted by number. Built once per game scene by Initialize().
// Whether a package may be played at all (bought, coming later) is the package
// status's business, not the catalogue's.
class LevelLoadManager : public engine::IInitializable {
  public:
    using LevelMap = std::map<LevelPackage, std::vector<LevelBtnParam>>;

    // dataFolder holds one folder per package when levels are read from the data folder;
    // systemLanguage is only written to the log.
    LevelLoadManager(const GameSetting& setting, engine::PreferenceStore& prefs,
                     const engine::ResourceStore& resources, std::filesystem::path dataFolder,
                     engine::Random& random, std::string systemLanguage);

    // Lists the levels of every package and derives their states. A file whose name is
    // not a level number is skipped with an error line naming it; with levels read from
    // the data folder a package without a folder is an empty package.
    void Initialize() override;

    // Every package has a list, possibly empty, in ascending level number.
    const LevelMap& Levels() const { return levels_; }

    // The first level of the package that is not complete; when all are, one of them at
    // random; nullopt for an empty package.
    std::optional<LevelBtnParam> FindFirstNotLocked(LevelPackage package) const;

    // How many of a package's levels are complete, of how many.
    struct PackageProgress {
        std::int32_t complete = 0;
        std::int32_t total = 0;
        bool Done() const { return total > 0 && complete == total; }
    };
    PackageProgress Progress(LevelPackage package) const;
    // Whether completing this level completes its package for the first time: it is the
    // package's one level not complete yet.
    bool WouldCompletePackage(const LevelPath& levelPath) const;

    // Stores the level as complete and marks its entry. engine::IndexError (after the key
    // is written) when the catalogue has no such level, e.g. a new level not yet saved.
    void Complete(const LevelPath& levelPath);

  private:
    std::vector<std::int32_t> ListResourceLevels(LevelPackage package) const;
    std::vector<std::int32_t> ListDataFolderLevels(LevelPackage package) const;
    void AddLevelData(LevelPackage package, std::int32_t number);

    const GameSetting& setting_;
    engine::PreferenceStore& prefs_;
    const engine::ResourceStore& resources_;
    std::filesystem::path dataFolder_;
    engine::Random& random_;
    std::string systemLanguage_;
    LevelMap levels_;
};

}  // namespace game
