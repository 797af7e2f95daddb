#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/settings/application_setting.hpp"
#include "game/settings/audio_mic_settings.hpp"
#include "game/settings/buy_item_texture_settings.hpp"
#include "game/settings/menu_button_sprites_settings.hpp"
#include "game/settings/other_item_texture_settings.hpp"
#include "game/settings/packages_texture_settings.hpp"
#include "game/settings/price_setting.hpp"
#include "game/settings/tube_button_settings.hpp"

namespace engine {
class FileStorage;
}

namespace game {

// The values of the settings records, kept in assets/settings/game_settings.json. Object
// templates are code and the two game flags come from the command line, so neither is here.
//
// The file has one object per record, named after the record's field in the installer;
// a missing section or key keeps its built-in value. A file that cannot be read, is not
// JSON, names an unknown key, or holds a value of the wrong type or out of range is
// refused as a whole: one error line, and every record keeps its built-in values.
struct GameSettingsFile {
    static constexpr const char* kRelativePath = "settings/game_settings.json";

    PriceSetting PriceSettings;
    TubeButtonSettings TubeButton;
    PackagesTextureSettings TextureSettings;
    MenuButtonSpritesSettings MenuButtonSprites;
    BuyItemTextureSettings BuyItemsTextureSettings;
    OtherItemTextureSettings OtherItemTexture;
    AudioMicSettings audioMicSetting;
    ApplicationSetting Application;

    bool operator==(const GameSettingsFile&) const = default;

    // Reads <assetsRoot>/settings/game_settings.json.
    static GameSettingsFile LoadFromAssets(const engine::FileStorage& storage,
                                           const std::filesystem::path& assetsRoot);
    static GameSettingsFile Load(const engine::FileStorage& storage,
                                 const std::filesystem::path& file);
    // Nullopt (and error set to what is wrong) when the text is refused.
    static std::optional<GameSettingsFile> Parse(std::string_view text, std::string_view sourceName,
                                                 std::string* error);
};

}  // namespace game
