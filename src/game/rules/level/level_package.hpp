#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/enum_text.hpp"

namespace game {

// A group of levels. The member name is the package's text form in addresses, preference
// keys and logs; the code is its value in files and computations.
enum class LevelPackage : std::int32_t {
    TUTORIAL = 0,
    SIMPLE = 1,
    STATIC = 2,
    PORTAL = 3,
    BRIDGE = 4,
    CROSSROADS = 5,
    SMALL = 6
};

struct LevelPackageExtension {
    static constexpr std::array<EnumName<LevelPackage>, 7> kNames{{
        {LevelPackage::TUTORIAL, "TUTORIAL"},
        {LevelPackage::SIMPLE, "SIMPLE"},
        {LevelPackage::STATIC, "STATIC"},
        {LevelPackage::PORTAL, "PORTAL"},
        {LevelPackage::BRIDGE, "BRIDGE"},
        {LevelPackage::CROSSROADS, "CROSSROADS"},
        {LevelPackage::SMALL, "SMALL"},
    }};
    // Every package in code order.
    static constexpr std::array<LevelPackage, 7> kAll{
        LevelPackage::TUTORIAL, LevelPackage::SIMPLE, LevelPackage::STATIC,
        LevelPackage::PORTAL,   LevelPackage::BRIDGE, LevelPackage::CROSSROADS,
        LevelPackage::SMALL};

    static bool IsDefined(std::int32_t code) { return EnumHasCode(kNames, code); }
    static std::string ToString(LevelPackage value) { return EnumToString(kNames, value); }
    static std::optional<LevelPackage> Parse(std::string_view name) {
        return EnumFromName(kNames, name);
    }
};

}  // namespace game
