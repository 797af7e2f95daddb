/*
 * Answers three questions about a level package, its price, first status and picture, with one
 * switch for each. The switches have no default branch, so a compiler that checks enum coverage
 * can point out a package added later. A value that matches no case leaves the switch and reaches
 * ThrowUnknown. Nothing is stored: the answers depend on the arguments alone.
 */
#include "game/money/level_block_extension.hpp"

#include <string>

#include "engine/core/errors.hpp"

namespace game {

namespace {

// Being noreturn, it lets the functions below end with this call and no return statement. The code
// is reported as a number because a value outside the enum has no name.
[[noreturn]] void ThrowUnknown(LevelPackage levelPackage) {
    throw engine::ArgumentOutOfRange(
        "levelPackage",
        "Level package code " + std::to_string(static_cast<std::int32_t>(levelPackage)));
}

}  // namespace

// The status plays no part here: PORTAL is open by default and still returns its configured price.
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
    ThrowUnknown(levelPackage);
}

LevelPachageStatus LevelBlockExtension::DefaultStatus(LevelPackage levelPackage) {
    switch (levelPackage) {
        case LevelPackage::TUTORIAL:
        case LevelPackage::PORTAL:
            return LevelPachageStatus::OPEN;
        // CROSSROADS and SMALL ship their levels, so they are sold like the others.
        case LevelPackage::SIMPLE:
        case LevelPackage::STATIC:
        case LevelPackage::BRIDGE:
        case LevelPackage::CROSSROADS:
        case LevelPackage::SMALL:
            return LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY;
    }
    ThrowUnknown(levelPackage);
}

// The result refers to a string inside textureSettings, so it must not be kept longer than that
// object lives.
const std::string& LevelBlockExtension::GetTexture(LevelPackage levelPackage,
                                                   const PackagesTextureSettings& textureSettings) {
    switch (levelPackage) {
        case LevelPackage::SIMPLE:
            return textureSettings.Simple;
        case LevelPackage::STATIC:
            return textureSettings.Static;
        case LevelPackage::PORTAL:
            return textureSettings.Portal;
        case LevelPackage::BRIDGE:
            return textureSettings.Bridge;
        case LevelPackage::CROSSROADS:
            return textureSettings.Crossroads;
        case LevelPackage::SMALL:
            return textureSettings.Small;
        // Listed so that the switch covers the whole enum; the break leads to the throw below.
        case LevelPackage::TUTORIAL:
            break;
    }
    ThrowUnknown(levelPackage);
}

}  // namespace game
