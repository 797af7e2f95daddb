#pragma once

#include <cstdint>
#include <string>

#include "game/money/level_pachage_status.hpp"
#include "game/rules/level/level_package.hpp"
#include "game/settings/packages_texture_settings.hpp"
#include "game/settings/price_setting.hpp"

namespace game {

// A level package's price, default status and picture.
struct LevelBlockExtension {
    // The package's price whatever its status; TUTORIAL is free.
    // engine::ArgumentOutOfRange("levelPackage") for a value outside the seven packages.
    static std::int32_t Price(LevelPackage levelPackage, const PriceSetting& priceSetting);

    // The status before anything is bought: TUTORIAL and PORTAL are open, every other
    // package is for sale. (Whether a package has levels at all is the package manager's
    // question.) engine::ArgumentOutOfRange("levelPackage") outside the seven packages.
    static LevelPachageStatus DefaultStatus(LevelPackage levelPackage);

    // The picture of a package that can be for sale or open. TUTORIAL has none:
    // engine::ArgumentOutOfRange("levelPackage"), as for a value outside the seven.
    static const std::string& GetTexture(LevelPackage levelPackage,
                                         const PackagesTextureSettings& textureSettings);
};

}  // namespace game
