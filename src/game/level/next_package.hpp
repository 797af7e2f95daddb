#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/rules/level/level_package.hpp"

namespace game {

class LevelLoadManager;
class LevelPackageManager;
struct PriceSetting;

// Where a player who has just completed a package goes next: another open package with
// levels left, else a package for sale the coins pay for, else the cheapest one to save up
// for; nothing when every package is done and bought.
struct NextPackage {
    enum class Kind { Play, Buy, SaveUp, AllDone };
    Kind kind = Kind::AllDone;
    std::optional<LevelPackage> package;
    std::int32_t price = 0;

    // The level-complete dialog's body for it.
    std::string_view BodyKey() const;

    static NextPackage After(LevelPackage done, std::int64_t balance,
                             const LevelPackageManager& packages, const LevelLoadManager& catalogue,
                             const PriceSetting& prices);
};

}  // namespace game
