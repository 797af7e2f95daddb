/*
 * Puts levels on the board and saves edited ones. TryLoad takes a level from memory, the packaged
 * resources or the data folder and checks the text of the latter two; Load turns a failure into an
 * exception, and LoadLevel hands the parts to the managers that own them. Saving runs the other
 * way: SaveOrUpdateLevel refuses an unsettled board, collects the level from the play, writes it
 * as text, checks that text, and stores it while holding the data folder's lock. TryLoad serves
 * shared_ and daily_ as they are, without a check here.
 */
#include "game/level/level_manager.hpp"

#include "engine/core/errors.hpp"
#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/data_folder.hpp"
#include "engine/storage/file_storage.hpp"
#include "engine/storage/resource_store.hpp"
#include "engine/storage/text_file.hpp"
#include "game/hint/hint_manager.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/level/game_flow.hpp"
#include "game/level/level_check.hpp"
#include "game/level/level_document.hpp"
#include "game/map/board_object.hpp"
#include "game/map/cell_rule.hpp"
#include "game/map/game_map_service.hpp"
#include "game/plane/plane_manager.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/river/river_manager.hpp"
#include "game/stone/stone_manager.hpp"
#include "game/train/train_manager.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"

namespace game {

// The setting, resource store, file storage and data folder are resolved here, so the container
// has to be able to supply them by now. The managers, game controller and map service are given
// the container itself.
LevelManager::LevelManager(engine::Container& container)
    : _trainManager(container),
      _stationManager(container),
      _tubeManager(container),
      _stoneManager(container),
      _riverManager(container),
      _portalManager(container),
      _inventoryManager(container),
      _hintManager(container),
      _planeManager(container),
      _setting(container.Resolve<GameSetting>()),
      _gameController(container),
      _gameMapService(container),
      _resources(container.Resolve<engine::ResourceStore>()),
      _storage(container.Resolve<engine::FileStorage>()),
      _dataFolder(container.Resolve<DataFolder>().path) {}

std::optional<TubeLevel> LevelManager::TryLoad(const LevelPath& levelPath, std::string& fault) {
    if (levelPath.Number() == LevelPath::kNewLevelNumber) {
        // Cannot fail: without a shared level, a new one starts from an empty record.
        return shared_.value_or(TubeLevel{});
    }
    if (levelPath.IsDaily()) {
        // The fault is set when there is no daily level, and the empty daily_ returned below then
        // tells the caller of the failure.
        if (!daily_) {
            fault = "No level of the day";
        }
        return daily_;
    }
    std::optional<std::string> text;
    std::string source;
    if (_setting.loadLevelFromResources) {
        source = levelPath.GetResourceAddress();
        std::string why;
        text = _resources.LoadText(source, &why);
        if (!text) {
            // An empty reason is taken to mean the resource does not exist; a filled one says why
            // it could not be read.
            fault = why.empty() ? "Level not found: " + source : "Level cannot be read: " + why;
            return std::nullopt;
        }
    } else {
        const std::filesystem::path file = levelPath.GetDataFilePath(_dataFolder);
        source = file.string();
        engine::TextFile read = _storage.ReadText(file);
        if (!read.text) {
            fault = read.problem == engine::TextFile::Problem::Missing
                        ? "Level not found: " + source
                        : "Level cannot be read: " + read.error;
            return std::nullopt;
        }
        // From here on both sources are handled alike, with source naming the text in any fault.
        text = std::move(read.text);
    }
    TubeLevel level;
    // A value means a fault, the reverse of TryLoad's own result. With isDebug set, a level goes
    // through the same CheckBoard that a save has to pass.
    const std::optional<std::string> problem =
        _setting.isDebug ? LevelCheck::CheckBoard(*text, source, level)
                         : LevelCheck::CheckDocument(*text, source, level);
    if (problem) {
        fault = "level file " + source + ": " + *problem;
        return std::nullopt;
    }
    return level;
}

TubeLevel LevelManager::Load(const LevelPath& levelPath) {
    std::string fault;
    std::optional<TubeLevel> level = TryLoad(levelPath, fault);
    if (!level) {
        throw engine::InvalidOperation(fault);
    }
    return *std::move(level);
}

void LevelManager::LoadLevel(const LevelPath& levelPath) {
    // The level is loaded in full before any manager is touched, so a fault throws while the old
    // board still stands.
    LoadLevel(Load(levelPath));
}

void LevelManager::LoadLevel(const TubeLevel& level) {
    _gameMapService->Reload();
    _stoneManager->Reload(level.stones);
    _riverManager->Reload(level.rivers);
    _portalManager->Reload(level.portals);
    _stationManager->Reload(level.stations);
    // The file's own train list is not used. CreatePositions stands the trains behind the start
    // station, so the stations have to be reloaded before this.
    _trainManager->Reload(_trainManager->CreatePositions());
    _tubeManager->Reload(level.inventory);
    std::vector<InventoryDto> toLay;
    for (const InventoryDto& dto : level.inventory) {
        // STATIC and DECORATE pieces belong to the board and are not the player's to lay. Of ten
        // pieces with three STATIC and one DECORATE, the tube manager gets all ten, while the
        // inventory and the hints get six.
        if (dto.projection != TubeProjectionType::STATIC &&
            dto.projection != TubeProjectionType::DECORATE) {
            toLay.push_back(dto);
        }
    }
    engine::Log::Info("pieces: " + std::to_string(level.inventory.size()) + ", " +
                      std::to_string(toLay.size()) + " to lay");
    _inventoryManager->Unload(toLay);
    _hintManager->Unload(toLay);
    _planeManager->CreateIfNotExist();
}

void LevelManager::ClearLevel() {
    // Otherwise loading the new level number would bring the shared level back instead of an empty
    // one.
    shared_.reset();
    _gameMapService->Reload();
    _stoneManager->Reload({});
    _portalManager->Reload({});
    _tubeManager->Reload({});
    _trainManager->Reload({});
    _inventoryManager->Unload({});
    _hintManager->Unload({});
    _planeManager->Clear();
}

LevelPath LevelManager::SaveLevel(LevelPackage package) {
    // kNewLevelNumber asks SaveOrUpdateLevel to choose a free number; the returned path carries
    // the number chosen.
    return SaveOrUpdateLevel(LevelPath(LevelPath::kNewLevelNumber, package));
}

LevelPath LevelManager::UpdateLevel() {
    // Writes over the current level's file. If the current level is itself a new one, it is given
    // a number just as in SaveLevel.
    return SaveOrUpdateLevel(_gameController->RequireCurrentLevel());
}

// Gives the first obstacle found, or nullopt when the board may be saved. Tubes and stations are
// judged by their state in the play; stones, rivers and portals by whether they are being dragged.
std::optional<std::string> LevelManager::UnsavableReason() {
    // The play says whether each piece is set on free cells.
    const rules::Play& play = _gameMapService->Play();
    const auto unset = [&play](const TubeController& tube) {
        // A piece the play does not know counts as not set, which also keeps the null pointer from
        // being read.
        const rules::PlayPiece* piece = play.Piece(tube.PlayId());
        return piece == nullptr || piece->state != TubeState::SettedCorrect;
    };
    for (const TubeController* tube : _tubeManager->Objects()) {
        if (unset(*tube)) {
            return tube->gameObject().name() + " is not set on free cells";
        }
    }
    for (const StationController* station : _stationManager->Objects()) {
        if (unset(station->Tube())) {
            return station->gameObject().name() + " is not set on free cells";
        }
    }
    const auto moving = [](const auto& objects) -> std::optional<std::string> {
        for (const auto* object : objects) {
            // The word template is required because the object's type depends on the lambda's auto
            // parameter. An object without a BoardObject counts as not moving.
            const auto* board = object->gameObject().template GetComponent<BoardObject>();
            if (board != nullptr && board->Dragged()) {
                return object->gameObject().name() + " is still being moved";
            }
        }
        return std::nullopt;
    };
    if (auto why = moving(_stoneManager->Objects())) {
        return why;
    }
    if (auto why = moving(_riverManager->Objects())) {
        return why;
    }
    return moving(_portalManager->Objects());
}

std::int32_t LevelManager::NewLevelNumber(const std::set<std::string, std::less<>>& names,
                                          std::int32_t count) {
    const auto taken = [&names](std::int32_t n) {
        return names.contains(std::to_string(n) + ".txt");
    };
    // Fills the lowest gap first: with 0.txt, 1.txt and 3.txt the count is 3 and the answer is 2;
    // with 0.txt, 1.txt and 2.txt it is 3. A file such as notes.txt raises the count but takes no
    // number, so beside 0.txt it gives a count of 2 and the answer 1.
    for (std::int32_t n = 0; n < count; ++n) {
        if (!taken(n)) {
            return n;
        }
    }
    // Every number below the count of level files is taken, so those are all the level
    // files there are, and the count itself is free.
    return count;
}

TubeLevel LevelManager::Collect() {
    // The board as the level's play holds it.
    TubeLevel level = _gameMapService->Play().Edited();
    // The trains as they stand before a drive, behind the start station: a check in the
    // editor drives them to the finish, which is no place to save them at. Without a start
    // station to stand them at, where they are.
    std::vector<TrainDto> standing = _trainManager->CreatePositions();
    // With three trains and four standing places, the first three places are used; with fewer
    // places than trains, the play's own list stays. The records are replaced whole, train type
    // included.
    if (standing.size() >= level.trains.size()) {
        standing.resize(level.trains.size());
        level.trains = std::move(standing);
    }
    return level;
}

LevelPath LevelManager::SaveOrUpdateLevel(const LevelPath& levelPath) {
    engine::Log::Info(levelPath.GetPath());
    // Asked before anything is collected, so a piece in mid-move cannot get into the file.
    if (const std::optional<std::string> why = UnsavableReason()) {
        throw engine::InvalidOperation("Level not saved: " + *why);
    }
    const TubeLevel level = Collect();
    const std::string text = LevelDocument::Write(level);
    engine::Log::Info(text);
    // The editor writes no file the game would refuse to build.
    TubeLevel checked;
    // Checks the written text rather than the record, so a mistake made while writing it is caught
    // too. The checked record is needed for the call and then dropped.
    if (const std::optional<std::string> fault =
            LevelCheck::CheckBoard(text, levelPath.GetPath(), checked)) {
        throw engine::InvalidOperation("Level not saved: " + *fault);
    }
    // An update keeps this path; a new level has its number replaced below.
    LevelPath target = levelPath;
    const std::string packageName = LevelPackageExtension::ToString(levelPath.Package());
    const std::filesystem::path folder = _dataFolder / packageName;
    // Another game on the data folder may be saving, or clearing temporary files at its
    // start: the number is chosen and the file written while this one holds the lock.
    const auto lock =
        _storage.Lock(_dataFolder / engine::kDataFolderLock, engine::kDataFolderLockWait);
    // Saving never makes folders: the editor's package folders are set up by hand.
    const engine::FolderListing listing = _storage.List(folder);
    if (!listing.found) {
        throw engine::InvalidOperation("No level folder " + folder.string());
    }
    if (levelPath.Number() == LevelPath::kNewLevelNumber) {
        // A listing cut short could hide a file, and its number would look free and be written
        // over. An update already knows its number, so a listing error does not stop it.
        if (!listing.error.empty()) {
            throw engine::InvalidOperation("Level not saved: " + listing.error);
        }
        std::int32_t count = 0;
        std::set<std::string, std::less<>> names;
        for (const engine::FolderEntry& entry : listing.entries) {
            if (std::filesystem::path(entry.name).extension() == ".txt") {
                ++count;
            }
            // Names of all kinds are kept, even those not counted, so a folder called 4.txt takes
            // number 4 as well.
            names.insert(entry.name);
        }
        engine::Log::Info("подсчет уровня для " + _dataFolder.string() + "/" + packageName +
                          ", итог " + std::to_string(count));
        const std::int32_t number = NewLevelNumber(names, count);
        if (number != count) {
            engine::Log::Info("Level file " + std::to_string(count) + ".txt is taken: the new " +
                              "level is " + packageName + "/" + std::to_string(number));
        }
        target = LevelPath(number, levelPath.Package());
    }
    // Temporary file, flush, rename: a failed write leaves the old file as it was.
    _storage.WriteAtomically(target.GetDataFilePath(_dataFolder), text);
    engine::Log::Info("Level saved: " + target.GetPath());
    // The caller learns the chosen number from this path, as its own may still hold
    // kNewLevelNumber.
    return target;
}

int LevelManager::RemoveStaleTemporaryFiles(engine::FileStorage& storage,
                                            const std::filesystem::path& dataFolder,
                                            std::chrono::milliseconds wait) {
    // One folder per package, the same places SaveOrUpdateLevel writes to; the data folder itself
    // is not in the list.
    std::vector<std::filesystem::path> folders;
    for (const LevelPackage package : LevelPackageExtension::kAll) {
        folders.push_back(dataFolder / LevelPackageExtension::ToString(package));
    }
    // Passes the same lock file a save uses, so that the cleaning and a save in another game keep
    // out of each other's way. The name test takes ".12.txt.tmp-a1b2c3" but leaves "12.txt", which
    // has no leading dot, and ".notes", which lacks the middle part.
    const int removed = engine::RemoveStaleTemporaryFiles(
        storage, folders, dataFolder / engine::kDataFolderLock,
        [](std::string_view name) {
            // .<n>.txt.tmp-XXXXXX, made by a save that was cut short.
            return name.starts_with('.') && name.find(".txt.tmp-") != std::string_view::npos;
        },
        wait);
    if (removed > 0) {
        engine::Log::Info("removed " + std::to_string(removed) +
                          " temporary level files left by an interrupted save");
    }
    return removed;
}

}  // namespace game
