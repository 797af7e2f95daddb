#pragma once

#include <filesystem>

#include "engine/di/container.hpp"
#include "game/settings/application_setting.hpp"
#include "game/settings/audio_mic_settings.hpp"
#include "game/settings/buy_item_texture_settings.hpp"
#include "game/settings/game_setting.hpp"
#include "game/settings/menu_button_sprites_settings.hpp"
#include "game/settings/other_item_texture_settings.hpp"
#include "game/settings/packages_texture_settings.hpp"
#include "game/settings/prefab_settings.hpp"
#include "game/settings/price_setting.hpp"
#include "game/settings/tube_button_settings.hpp"

namespace engine {
class FileStorage;
}
#include "game/settings/ui_prefabs.hpp"

namespace game {

// The game's settings records, offered for injection. The values come from
// assets/settings/game_settings.json, the templates from code, the flags from the
// command line. Outlives the scenes that bind it.
class GameSettingsInstaller {
  public:
    PrefabSettings Prefabs;
    PriceSetting PriceSettings;
    TubeButtonSettings TubeButton;
    PackagesTextureSettings TextureSettings;
    MenuButtonSpritesSettings MenuButtonSprites;
    BuyItemTextureSettings BuyItemsTextureSettings;
    OtherItemTextureSettings OtherItemTexture;
    UIPrefabs UIPrefab;
    AudioMicSettings audioMicSetting;
    GameSetting Setting;
    // Who the application is to the store; not one of the editor's ten.
    ApplicationSetting Application;

    // The records with the game's templates and the values of <assetsRoot>/settings
    // (built-in values when that file is refused).
    static GameSettingsInstaller Load(const engine::FileStorage& storage,
                                      const std::filesystem::path& assetsRoot,
                                      const GameSetting& setting);
    // The game's own templates, every value built in.
    static GameSettingsInstaller Defaults(const GameSetting& setting);

    // Binds each record as an instance, in the order the game's wiring expects.
    void InstallBindings(engine::Container& container);
};

}  // namespace game
