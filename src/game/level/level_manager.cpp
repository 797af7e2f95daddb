#include "game/level/level_manager.hpp"

#include <system_error>

#include "engine/core/errors.hpp"
#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/data_folder.hpp"
#include "engine/storage/resource_store.hpp"
#include "engine/storage/text_file.hpp"
#include "game/hint/hint_manager.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/level/level_check.hpp"
#include "game/level/level_document.hpp"
#include "game/main/cell_rule.hpp"
#include "game/main/game_controller.hpp"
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
namespace {

Vector2Int CellOf(const engine::Component& component) {
    return GetVector2(component.transform().position());
}

}  // namespace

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
      _dataFolder(container.Resolve<DataFolder>().path) {}

std::optional<TubeLevel> LevelManager::TryLoad(const LevelPath& levelPath, std::string& fault) {
    if (levelPath.Number() == LevelPath::kNewLevelNumber) {
        return TubeLevel{};
    }
    std::optional<std::string> text;
    std::string source;
    if (_setting.loadLevelFromResources) {
        source = levelPath.GetResourceAddress();
        std::string why;
        text = _resources.LoadText(source, &why);
        if (!text) {
            fault = why.empty() ? "Level not found: " + source : "Level cannot be read: " + why;
            return std::nullopt;
        }
    } else {
        const std::filesystem::path file = levelPath.GetDataFilePath(_dataFolder);
        source = file.string();
        engine::TextFile read = engine::ReadTextFile(file);
        if (!read.text) {
            fault = read.problem == engine::TextFile::Problem::Missing
                        ? "Level not found: " + source
                        : "Level cannot be read: " + read.error;
            return std::nullopt;
        }
        text = std::move(read.text);
    }
    TubeLevel level;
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
    LoadLevel(Load(levelPath));
}

void LevelManager::LoadLevel(const TubeLevel& level) {
    _gameMapService->Reload();
    _stoneManager->Reload(level.stones);
    _riverManager->Reload(level.rivers);
    _portalManager->Reload(level.portals);
    _stationManager->Reload(level.stations);
    _trainManager->Reload(_trainManager->CreatePositions());
    _tubeManager->Reload(level.inventory);
    std::vector<InventoryDto> toLay;
    for (const InventoryDto& dto : level.inventory) {
        if (dto.projection != TubeProjectionType::STATIC &&
            dto.projection != TubeProjectionType::DECORATE) {
            toLay.push_back(dto);
        }
    }
    _inventoryManager->Unload(toLay);
    _hintManager->Unload(toLay);
    _planeManager->CreateIfNotExist();
}

void LevelManager::ClearLevel() {
    _gameMapService->Reload();
    _stoneManager->Reload({});
    _portalManager->Reload({});
    _tubeManager->Reload({});
    _trainManager->Reload({});
    _inventoryManager->Unload({});
    _hintManager->Unload({});
    _planeManager->Clear();
}

void LevelManager::SaveLevel(LevelPackage package) {
    SaveOrUpdateLevel(LevelPath(LevelPath::kNewLevelNumber, package));
}

void LevelManager::UpdateLevel() {
    SaveOrUpdateLevel(_gameController->RequireCurrentLevel());
}

TubeLevel LevelManager::Collect() {
    TubeLevel level;
    for (const TubeController* tube : _tubeManager->Objects()) {
        level.inventory.emplace_back(tube->GetTubeType(), CellOf(*tube), tube->Rotate(),
                                     tube->Projection());
    }
    for (const TrainController* train : _trainManager->Objects()) {
        level.trains.emplace_back(train->GetTrainType(), CellOf(*train));
    }
    for (const StationController* station : _stationManager->Objects()) {
        level.stations.emplace_back(station->GetStationType(), CellOf(*station),
                                    station->Tube().Rotate());
    }
    for (const StoneController* stone : _stoneManager->Objects()) {
        level.stones.emplace_back(stone->GetStoneType(), CellOf(*stone));
    }
    for (const RiverController* river : _riverManager->Objects()) {
        level.rivers.emplace_back(river->GetRiverType(), CellOf(*river), river->Rotate());
    }
    for (const PortalController* portal : _portalManager->Objects()) {
        level.portals.emplace_back(CellOf(*portal), portal->Rotate());
    }
    return level;
}

void LevelManager::SaveOrUpdateLevel(const LevelPath& levelPath) {
    engine::Log::Info(levelPath.GetPath());
    const TubeLevel level = Collect();
    const std::string text = LevelDocument::Write(level);
    engine::Log::Info(text);
    LevelPath target = levelPath;
    const std::string packageName = LevelPackageExtension::ToString(levelPath.Package());
    const std::filesystem::path folder = _dataFolder / packageName;
    // Saving never makes folders: the editor's package folders are set up by hand.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        throw engine::InvalidOperation("No level folder " + folder.string());
    }
    if (levelPath.Number() == LevelPath::kNewLevelNumber) {
        std::int32_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".txt") {
                ++count;
            }
        }
        engine::Log::Info("подсчет уровня для " + _dataFolder.string() + "/" + packageName +
                          ", итог " + std::to_string(count));
        target = LevelPath(count, levelPath.Package());
    }
    engine::WriteFileAtomically(target.GetDataFilePath(_dataFolder), text);
}

}  // namespace game
