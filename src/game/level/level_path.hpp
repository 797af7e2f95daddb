#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/level/level_package.hpp"

namespace game {

// Names a level by package and number; immutable, a new one is made for every change.
class LevelPath {
  public:
    // The number of a level that has not been saved yet.
    static constexpr std::int32_t kNewLevelNumber = std::numeric_limits<std::int32_t>::min();
    // The number the level of the day is played under: no package holds it.
    static constexpr std::int32_t kDailyLevelNumber = kNewLevelNumber + 1;

    LevelPath(std::int32_t number, LevelPackage package) : number_(number), package_(package) {}

    // The level of the day's path.
    static LevelPath Daily() { return LevelPath(kDailyLevelNumber, LevelPackage::SIMPLE); }

    std::int32_t Number() const { return number_; }
    bool IsDaily() const { return number_ == kDailyLevelNumber; }
    // A level of no package's file: a shared level, a board being made, the level of the day.
    bool OfNoPackage() const { return number_ == kNewLevelNumber || IsDaily(); }
    LevelPackage Package() const { return package_; }

    // "SIMPLE/3".
    std::string GetPath() const;
    // The next number in the same package, whether or not such a level exists.
    // engine::InvalidOperation when the number has no successor in 32 bits.
    LevelPath Next() const;
    // False when other is absent.
    bool IsSame(const LevelPath* other) const;
    bool IsSame(const std::optional<LevelPath>& other) const {
        return IsSame(other ? &*other : nullptr);
    }
    // number + 1000 x package code, the level index analytics reports (held within 32 bits).
    std::int32_t GetAnalyticNumber() const;

    // Address in the packaged resource store: "Levels/SIMPLE/3" (no extension).
    std::string GetResourceAddress() const;
    // The tutorial script of this level in the resource store: "Tutorial/TUTORIAL/0".
    std::string GetTutorialAddress() const;
    // The level file in the data folder: <dataFolder>/SIMPLE/3.txt.
    std::filesystem::path GetDataFilePath(const std::filesystem::path& dataFolder) const;

    // Reads "SIMPLE/3" (package name, "/", the number as ParseNumber reads it).
    static std::optional<LevelPath> Parse(std::string_view text);
    // A level number as GetPath() writes it: decimal digits, no sign, no leading zero,
    // within 32 bits. The one rule for level names, in addresses and file names alike
    // ("00" and "007" name no level).
    static std::optional<std::int32_t> ParseNumber(std::string_view digits);

    bool operator==(const LevelPath&) const = default;

  private:
    std::int32_t number_;
    LevelPackage package_;
};

}  // namespace game
