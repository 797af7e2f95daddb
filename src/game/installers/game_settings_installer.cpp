/*
 * Assembles the settings records and offers them to a container. Defaults fills the templates from
 * code and copies the caller's flags; Load starts from that and lays the file's values over it.
 * InstallBindings then publishes the finished records, so it belongs after either of them.
 */
#include "game/installers/game_settings_installer.hpp"

#include "game/menu/items_ui/inventory_item_prefab.hpp"
#include "game/menu/menu_prefabs.hpp"
#include "game/path/path_prefab.hpp"
#include "game/plane/plane_prefab.hpp"
#include "game/portal/portal_prefabs.hpp"
#include "game/river/river_prefabs.hpp"
#include "game/settings/game_settings_file.hpp"
#include "game/settings/kind_settings.hpp"
#include "game/stone/stone_prefabs.hpp"
#include "game/train/train_prefabs.hpp"
#include "game/tube/tube_prefabs.hpp"
#include "game/tutorial/tutorial_prefab.hpp"

namespace game {

GameSettingsInstaller GameSettingsInstaller::Defaults(const GameSetting& setting) {
    GameSettingsInstaller records;
    PrefabSettings& p = records.Prefabs;
    // Each table row holds a kind and a pointer to the PrefabSettings member for its template, so
    // the assignment writes straight into that member. A further kind needs a row in the table and
    // no new line here.
    for (const PieceKindSettings& kind : kPieceKindSettings) {
        p.*kind.prefab = MakePiecePrefab(kind.type);
    }
    for (const auto& kind : kObstacleKindSettings) {
        p.*kind.prefab = MakeObstaclePrefab(kind.type);
    }
    for (const auto& kind : kRiverKindSettings) {
        p.*kind.prefab = MakeRiverTilePrefab(kind.type);
    }
    p.Tube2StationPrefab = MakeTube2StationPrefab();
    p.PortalPrefab = MakePortalPrefab();
    p.PlanePrefab = MakePlanePrefab();
    p.TrainPrefab = MakeTrainPrefab();
    p.VagonPrefab = MakeVagonPrefab();
    p.pathPrefab = MakePathPrefab();

    UIPrefabs& ui = records.UIPrefab;
    ui.InventoryItem = MakeInventoryItem();
    ui.OtherItem = MakeOtherItem();
    ui.ConfirmDialog = MakeConfirmDialog();
    ui.CongradulationDialog = MakeCongradulationDialog();
    ui.PurchaseDialog = MakePurchaseDialog();
    ui.OptionDialog = MakeOptionDialog();
    ui.menuButtonPrefab = MakeMenuButtonPrefab();
    ui.Tutorial = MakeTutorial();

    records.Setting = setting;
    return records;
}

GameSettingsInstaller GameSettingsInstaller::Load(const engine::FileStorage& storage,
                                                  const std::filesystem::path& assetsRoot,
                                                  const GameSetting& setting) {
    // The defaults supply Prefabs, UIPrefab and Setting, which are not taken from the file and
    // stay as they are below.
    GameSettingsInstaller records = Defaults(setting);
    GameSettingsFile file = GameSettingsFile::LoadFromAssets(storage, assetsRoot);
    // These eight records are replaced whole, not merged field by field. Whatever the loaded file
    // object holds wins over the value from Defaults, including its built-in values.
    records.PriceSettings = file.PriceSettings;
    records.TubeButton = file.TubeButton;
    records.TextureSettings = file.TextureSettings;
    records.MenuButtonSprites = file.MenuButtonSprites;
    records.BuyItemsTextureSettings = file.BuyItemsTextureSettings;
    records.OtherItemTexture = file.OtherItemTexture;
    records.audioMicSetting = file.audioMicSetting;
    records.Application = file.Application;
    return records;
}

// Must run before GameInstaller is constructed, because that takes its templates and game setting
// from the container. Each record has a type of its own, so a lookup by type finds exactly one of
// them.
void GameSettingsInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(Prefabs);
    container.BindInstance(PriceSettings);
    container.BindInstance(TubeButton);
    container.BindInstance(Setting);
    container.BindInstance(UIPrefab);
    container.BindInstance(OtherItemTexture);
    container.BindInstance(audioMicSetting);
    container.BindInstance(TextureSettings);
    container.BindInstance(MenuButtonSprites);
    container.BindInstance(BuyItemsTextureSettings);
    container.BindInstance(Application);
}

}  // namespace game
