#include "game/money/level_block_extension.hpp"

#include <string>

#include "engine/core/errors.hpp"

namespace game {

std::int32_t LevelBlockExtension::Price(LevelPackage levelPackage,
                                        const PriceSetting& priceSetting) {
    switch (levelPackage) {
        case LevelPackage::TUTORIAL:
            return 0;
        case LevelPackage::SIMPLE:
            return priceSetting.LevelPackageSimple;
        case LevelPackage::STATIC:
            return priceSetting.LevelPackageStatic;
        case LevelPackage::PORTAL:
            return priceSetting.LevelPackagePortal;
        case LevelPackage::BRIDGE:
            return priceSetting.LevelPackageBridge;
        case LevelPackage::CROSSROADS:
            return priceSetting.LevelPackageCrossroad;
        case LevelPackage::SMALL:
            return priceSetting.LevelPackageSmall;
    }
    throw engine::ArgumentOutOfRange(
        "levelPackage",
        "Level package code " + std::to_string(static_cast<std::int32_t>(levelPackage)));
}

}  // namespace game
