#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/di/lazy.hpp"
#include "engine/storage/data_folder.hpp"
#include "game/level/level_path.hpp"
#include "game/rules/level/level_package.hpp"
#include "game/rules/level/tube_level.hpp"
#include "game/settings/data_folder.hpp"
#include "game/settings/game_setting.hpp"

namespace engine {
class Container;
class FileStorage;
class ResourceStore;
}  // namespace engine

namespace game {

class GameFlow;
class GameMapService;
class HintManager;
class InventoryManager;
class PlaneManager;
class PortalManager;
class RiverManager;
class StationManager;
class StoneManager;
class TrainManager;
class TubeManager;

// Builds a level on the board from its file, clears the board again and, for the editor,
// writes the board back as a level file in the data folder.
class LevelManager {
  public:
    // Resolves GameSetting, engine::ResourceStore, engine::FileStorage and DataFolder at once,
    // the managers on first use.
    explicit LevelManager(engine::Container& container);

    // A level that cannot be read or fails the level checks stops here, before the board
    // changes.
    void LoadLevel(const LevelPath& levelPath);
    // Builds a level already read by TryLoad.
    void LoadLevel(const TubeLevel& level);
    void ClearLevel();
    // The editor's saving; both return the level written. A board with an object that is not
    // set down (a piece on taken cells, an object still dragged) or a package without its
    // folder is not saved: engine::InvalidOperation, and no file changes. A failed write
    // leaves the old file whole.
    LevelPath SaveLevel(LevelPackage package);
    LevelPath UpdateLevel();

    // A level handed over as a share code: the new-level marker loads it instead of an empty
    // board until the board is cleared (the menu). Nothing of a package's files changes.
    void SetSharedLevel(TubeLevel level) { shared_ = std::move(level); }
    // The level of the day, played under LevelPath::Daily() (kept until the next one).
    void SetDailyLevel(TubeLevel level) { daily_ = std::move(level); }

    // The level's document; an empty one for the new-level marker (or the shared level).
    // engine::InvalidOperation when it is missing or broken.
    TubeLevel Load(const LevelPath& levelPath);
    // The same without throwing: nothing, and in fault what is wrong (naming the file, the
    // object and the value), when the level is missing, cannot be read or fails the checks of
    // LevelCheck (in developer mode only the board checks: a level being made may lack a
    // station or a portal's partner).
    std::optional<TubeLevel> TryLoad(const LevelPath& levelPath, std::string& fault);
    LevelPath SaveOrUpdateLevel(const LevelPath& levelPath);
    // The first number of the package folder (the names in it) with no level file: the count
    // of level files when they are numbered without gaps, the first gap otherwise, so that a
    // new level never lands on another level's file.
    static std::int32_t NewLevelNumber(const std::set<std::string, std::less<>>& names,
                                       std::int32_t count);

    // The document the board holds now (pieces, trains, stations, stones, rivers, portals).
    TubeLevel Collect();

    // At start: removes the temporary files a save killed part-way left in the package
    // folders of the data folder (none another game is still writing: saves hold the data
    // folder's lock). Returns how many.
    static int RemoveStaleTemporaryFiles(
        engine::FileStorage& storage, const std::filesystem::path& dataFolder,
        std::chrono::milliseconds wait = engine::kDataFolderLockWait);

  private:
    // Why the board cannot be saved as it stands, or nothing.
    std::optional<std::string> UnsavableReason();

    engine::Lazy<TrainManager> _trainManager;
    engine::Lazy<StationManager> _stationManager;
    engine::Lazy<TubeManager> _tubeManager;
    engine::Lazy<StoneManager> _stoneManager;
    engine::Lazy<RiverManager> _riverManager;
    engine::Lazy<PortalManager> _portalManager;
    engine::Lazy<InventoryManager> _inventoryManager;
    engine::Lazy<HintManager> _hintManager;
    engine::Lazy<PlaneManager> _planeManager;
    const GameSetting& _setting;
    engine::Lazy<GameFlow> _gameController;
    engine::Lazy<GameMapService> _gameMapService;
    const engine::ResourceStore& _resources;
    engine::FileStorage& _storage;
    std::filesystem::path _dataFolder;
    std::optional<TubeLevel> shared_;
    std::optional<TubeLevel> daily_;
};

}  // namespace game
