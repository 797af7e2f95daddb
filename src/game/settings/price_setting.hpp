#pragma once

#include <cstdint>

namespace game {

// Prices in coins. A level pays (wagons + 1) x railway length, about 6 coins early on, so
// the first wagon comes after five or so levels and a package after twenty.
struct PriceSetting {
    int32_t Hint = 5;
    int32_t Reward = 1;  // coins per unit of railway per train car
    int32_t Wagon = 30;
    int32_t LevelPackageSimple = 150;
    int32_t LevelPackageStatic = 250;
    int32_t LevelPackagePortal = 250;
    int32_t LevelPackageBridge = 350;
    int32_t LevelPackageCrossroad = 500;
    int32_t LevelPackageSmall = 500;

    bool operator==(const PriceSetting&) const = default;
};

}  // namespace game
