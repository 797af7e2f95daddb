#pragma once

#include <cstdint>

#include "game/installers/price_setting.hpp"
#include "game/level/level_package.hpp"

namespace game {

// Coin matters of a level package. (The package's default status joins here with the
// purchases.)
struct LevelBlockExtension {
    // The package's price whatever its status; TUTORIAL is free.
    // engine::ArgumentOutOfRange("levelPackage") for a value outside the seven packages.
    static std::int32_t Price(LevelPackage levelPackage, const PriceSetting& priceSetting);
};

}  // namespace game
