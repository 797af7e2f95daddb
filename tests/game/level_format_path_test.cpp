/*
 * Checks how a level is addressed: a package plus a number, turned into text, resource addresses,
 * a file path and a single analytic number. The package table comes first because the text forms
 * are built from its names and the analytic number from its codes. The rest covers stepping to the
 * next level, comparing paths and reading the text form back. Number limits are tested too: the
 * analytic number stops at the 32-bit maximum, while Next throws there.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/errors.hpp"
#include "game/level/level_path.hpp"

namespace game {
namespace {

// The table is listed in code order.
TEST(LevelFormatPackage, NamesAndCodes) {
    const std::pair<LevelPackage, const char*> table[] = {
        {LevelPackage::TUTORIAL, "TUTORIAL"}, {LevelPackage::SIMPLE, "SIMPLE"},
        {LevelPackage::STATIC, "STATIC"},     {LevelPackage::PORTAL, "PORTAL"},
        {LevelPackage::BRIDGE, "BRIDGE"},     {LevelPackage::CROSSROADS, "CROSSROADS"},
        {LevelPackage::SMALL, "SMALL"},
    };
    // Runs beside the table, so one loop ties together the numeric code, the place in kAll, and
    // the name in both directions. Inserting a package in the middle would shift the codes and
    // fail here.
    std::int32_t code = 0;
    for (const auto& [package, name] : table) {
        EXPECT_EQ(static_cast<std::int32_t>(package), code);
        EXPECT_EQ(LevelPackageExtension::kAll[code], package);
        EXPECT_EQ(LevelPackageExtension::ToString(package), name);
        EXPECT_EQ(LevelPackageExtension::Parse(name), package);
        ++code;
    }
    // The seven packages use codes 0 to 6, so 7 is the first undefined one. Names are matched with
    // their case, which is why "simple" is refused.
    EXPECT_FALSE(LevelPackageExtension::IsDefined(7));
    EXPECT_FALSE(LevelPackageExtension::Parse("simple").has_value());
}

TEST(LevelFormatPath, TextFormsAndAddresses) {
    const LevelPath path(3, LevelPackage::SIMPLE);
    EXPECT_EQ(path.GetPath(), "SIMPLE/3");
    EXPECT_EQ(path.GetResourceAddress(), "Levels/SIMPLE/3");
    EXPECT_EQ(LevelPath(0, LevelPackage::TUTORIAL).GetTutorialAddress(), "Tutorial/TUTORIAL/0");
    EXPECT_EQ(path.GetDataFilePath("/data"), std::filesystem::path("/data/SIMPLE/3.txt"));
    // The number that marks a new level is the smallest 32-bit value and is printed like any
    // other.
    EXPECT_EQ(LevelPath(LevelPath::kNewLevelNumber, LevelPackage::BRIDGE).GetPath(),
              "BRIDGE/-2147483648");
}

// The value is the package code times 1000 plus the level number: SIMPLE is 1, so level 3 gives
// 1003, and SMALL is 6, so level 12 gives 6012.
TEST(LevelFormatPath, AnalyticNumber) {
    EXPECT_EQ(LevelPath(0, LevelPackage::TUTORIAL).GetAnalyticNumber(), 0);
    EXPECT_EQ(LevelPath(3, LevelPackage::SIMPLE).GetAnalyticNumber(), 1003);
    EXPECT_EQ(LevelPath(12, LevelPackage::SMALL).GetAnalyticNumber(), 6012);
    // Held within 32 bits instead of overflowing.
    EXPECT_EQ(LevelPath(std::numeric_limits<std::int32_t>::max(), LevelPackage::SMALL)
                  .GetAnalyticNumber(),
              std::numeric_limits<std::int32_t>::max());
}

// Sameness needs both package and number to match. It accepts a pointer or an optional, and null
// or an empty optional counts as different rather than as an error.
TEST(LevelFormatPath, NextAndSameness) {
    const LevelPath path(4, LevelPackage::PORTAL);
    const LevelPath next = path.Next();
    EXPECT_EQ(next.Number(), 5);
    EXPECT_EQ(next.Package(), LevelPackage::PORTAL);
    EXPECT_EQ(path.Number(), 4);  // unchanged: a new path is made
    const LevelPath twin(4, LevelPackage::PORTAL);
    EXPECT_TRUE(path.IsSame(&twin));
    EXPECT_TRUE(path.IsSame(std::optional<LevelPath>(twin)));
    EXPECT_FALSE(path.IsSame(nullptr));
    EXPECT_FALSE(path.IsSame(std::optional<LevelPath>()));
    const LevelPath otherPackage(4, LevelPackage::STATIC);
    EXPECT_FALSE(path.IsSame(&otherPackage));
    EXPECT_FALSE(path.IsSame(&next));
    // At the largest number there is no next level, and throwing keeps the addition from
    // overflowing.
    EXPECT_THROW(LevelPath(std::numeric_limits<std::int32_t>::max(), LevelPackage::SIMPLE).Next(),
                 engine::InvalidOperation);
}

// The reader accepts one spelling per level. Leading zeros, a plus sign, spaces and trailing
// characters are refused, so "SIMPLE/03" cannot become a second name for "SIMPLE/3". The
// eleven-digit number does not fit in 32 bits and is refused instead of being cut.
TEST(LevelFormatPath, ParsesItsTextForm) {
    EXPECT_EQ(LevelPath::Parse("SIMPLE/3"), LevelPath(3, LevelPackage::SIMPLE));
    EXPECT_EQ(LevelPath::Parse("CROSSROADS/0"), LevelPath(0, LevelPackage::CROSSROADS));
    for (const char* bad :
         {"", "SIMPLE", "SIMPLE/", "simple/3", "SIMPLE/-1", "SIMPLE/3x", "SIMPLE/ 3", "NOPE/1",
          "SIMPLE/99999999999", "SIMPLE/00", "SIMPLE/03", "SIMPLE/+3"}) {
        EXPECT_FALSE(LevelPath::Parse(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace game
