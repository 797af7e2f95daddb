#pragma once

#include <cstdint>
#include <string>

#include "game/level/level_path.hpp"
#include "game/rules/level/level_package.hpp"

namespace game {

// Names of the preference keys the game keeps. Each owner names its own keys as well
// ("VOLUME" in the sound player, "hint_count" in the hint counter).
struct PlayerPrefsUtils {
    static constexpr const char* LANGUAGE = "lang";
    static constexpr const char* BALANCE = "balance";
    static constexpr const char* WAGON_COUNT = "wagon_count";
    static constexpr const char* SOUNDS = "sounds";
    static constexpr const char* MUSIC = "music";

    // "SIMPLE_3": the level's LevelState code once it is complete.
    static std::string LevelKey(const LevelPath& level) {
        return LevelKey(level.Package(), level.Number());
    }
    static std::string LevelKey(LevelPackage package, int32_t number) {
        return LevelPackageExtension::ToString(package) + "_" + std::to_string(number);
    }
    // "BRIDGE": the package's bought status.
    static std::string PurchasePackageKey(LevelPackage package) {
        return LevelPackageExtension::ToString(package);
    }
};

}  // namespace game
