#pragma once

#include <filesystem>

#include "engine/di/container.hpp"
#include "game/installers/application_setting.hpp"
#include "game/installers/audio_mic_settings.hpp"
#include "game/installers/buy_item_texture_settings.hpp"
#include "game/installers/game_setting.hpp"
#include "game/installers/menu_button_sprites_settings.hpp"
#include "game/installers/other_item_texture_settings.hpp"
#include "game/installers/packages_texture_settings.hpp"
#include "game/installers/prefab_settings.hpp"
#include "game/installers/price_setting.hpp"
#include "game/installers/tube_button_settings.hpp"

namespace engine {
class FileStorage;
}
#include "game/installers/ui_prefabs.hpp"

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
