// A player who plays every open level once, in package order, with the shipped prices and
// the shipped levels' stored solutions: the coins must open every package for sale, and the
// first one soon enough to keep the player going. The level folders are read at run time, so
// the check follows the levels as they are added.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/storage_test_folder.hpp"
#include "game/level/level_document.hpp"
#include "game/money/level_block_extension.hpp"
#include "game/money/price_manager.hpp"
#include "game/rules/level/level_package.hpp"
#include "game/rules/tube_projection_type.hpp"
#include "game/rules/tube_type.hpp"
#include "game/settings/game_settings_file.hpp"
#include "game/settings/price_setting.hpp"

namespace {

using game::LevelPackage;

// The first package for sale must be within reach after this many levels: not at once (the
// open levels should be played first) and not after a whole package of grinding.
constexpr int kFirstPurchaseAfterAtLeast = 5;
constexpr int kFirstPurchaseAfterAtMost = 30;

enum class Status { Open, ForSale, InDevelop };

// The game's own status rule: a package without levels is coming later, the others start
// from their default; a package in development cannot be bought.
Status StatusOf(LevelPackage package, bool hasLevels) {
    if (!hasLevels) {
        return Status::InDevelop;
    }
    switch (game::LevelBlockExtension::DefaultStatus(package)) {
        case game::LevelPachageStatus::OPEN:
            return Status::Open;
        case game::LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY:
            return Status::ForSale;
        default:
            return Status::InDevelop;
    }
}

std::optional<int> LevelNumber(const std::string& stem) {
    int number = 0;
    const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
    if (stem.empty() || error != std::errc{} || end != stem.data() + stem.size() || number < 0) {
        return std::nullopt;
    }
    return number;
}

// The railway length of each level's stored solution, in level order: what a level pays
// per train car.
std::vector<int> RailwayLengths(LevelPackage package) {
    const std::filesystem::path folder = std::filesystem::path(TRACKLAY_TEST_ASSETS) / "Resources" /
                                         "Levels" / game::LevelPackageExtension::ToString(package);
    std::map<int, int> byNumber;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
        const auto number = LevelNumber(item.path().stem().string());
        if (!item.is_regular_file() || item.path().extension() != ".json" || !number) {
            continue;
        }
        std::ifstream in(item.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        const auto level =
            game::LevelDocument::Parse(text.str(), item.path().filename().string(), &error);
        EXPECT_TRUE(level.has_value()) << item.path() << ": " << error;
        if (!level) {
            continue;
        }
        int length = 0;
        for (const game::InventoryDto& entry : level->inventory) {
            if (entry.projection == game::TubeProjectionType::SIMPLE) {
                length += game::TubeTypeExtension::GetLenght(entry.tubeType);
            }
        }
        byNumber[*number] = length;
    }
    std::vector<int> lengths;
    for (const auto& [number, length] : byNumber) {
        lengths.push_back(length);
    }
    return lengths;
}

struct Package {
    LevelPackage id = LevelPackage::TUTORIAL;
    Status status = Status::Open;
    std::int32_t price = 0;
    std::vector<int> lengths;
    std::size_t played = 0;
};

struct Outcome {
    int levelsPlayed = 0;
    std::int64_t earned = 0;
    std::int64_t coins = 0;
    int wagons = 0;
    std::map<LevelPackage, int> boughtAfterLevels;  // package -> levels played before it
    std::vector<LevelPackage> neverAffordable;
};

// Plays the lowest open package that has levels left, one level at a time. After every
// level the player buys the cheapest package for sale whenever the balance covers it (an
// equal balance is enough) and, if buyWagons, a wagon whenever no package can be had.
Outcome Simulate(std::vector<Package> packages, const game::PriceSetting& prices, bool buyWagons) {
    Outcome out;
    const auto shop = [&] {
        for (;;) {
            Package* cheapest = nullptr;
            for (Package& p : packages) {
                if (p.status == Status::ForSale && (!cheapest || p.price < cheapest->price)) {
                    cheapest = &p;
                }
            }
            if (cheapest && cheapest->price <= out.coins) {
                out.coins -= cheapest->price;
                cheapest->status = Status::Open;
                out.boughtAfterLevels[cheapest->id] = out.levelsPlayed;
                continue;
            }
            const std::int32_t wagon = game::PriceManager::WagonPrice(prices.Wagon, out.wagons);
            if (buyWagons && wagon <= out.coins) {
                out.coins -= wagon;
                ++out.wagons;
                continue;
            }
            return;
        }
    };
    shop();
    for (;;) {
        const auto next = std::find_if(packages.begin(), packages.end(), [](const Package& p) {
            return p.status == Status::Open && p.played < p.lengths.size();
        });
        if (next == packages.end()) {
            break;
        }
        const std::int64_t reward =
            static_cast<std::int64_t>(out.wagons + 1) * next->lengths[next->played++];
        out.coins += reward;
        out.earned += reward;
        ++out.levelsPlayed;
        shop();
    }
    for (const Package& p : packages) {
        if (p.status == Status::ForSale) {
            out.neverAffordable.push_back(p.id);
        }
    }
    return out;
}

std::string Describe(const Outcome& o) {
    std::ostringstream text;
    text << o.levelsPlayed << " levels, " << o.earned << " coins earned, " << o.coins << " left, "
         << o.wagons << " wagons; bought";
    std::vector<std::pair<int, LevelPackage>> order;
    for (const auto& [package, after] : o.boughtAfterLevels) {
        order.emplace_back(after, package);
    }
    std::sort(order.begin(), order.end());
    for (const auto& [after, package] : order) {
        text << " " << game::LevelPackageExtension::ToString(package) << " after " << after;
    }
    for (const LevelPackage package : o.neverAffordable) {
        text << "; never " << game::LevelPackageExtension::ToString(package);
    }
    return text.str();
}

class EconomySimulationTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        prices_ =
            game::GameSettingsFile::LoadFromAssets(TestDisk(), TRACKLAY_TEST_ASSETS).PriceSettings;
        for (const LevelPackage id : game::LevelPackageExtension::kAll) {
            Package p;
            p.id = id;
            p.price = game::LevelBlockExtension::Price(id, prices_);
            p.lengths = RailwayLengths(id);
            p.status = StatusOf(id, !p.lengths.empty());
            levels_ += p.status == Status::Open ? static_cast<int>(p.lengths.size()) : 0;
            packages_.push_back(std::move(p));
        }
    }

    game::PriceSetting prices_;
    std::vector<Package> packages_;
    int levels_ = 0;  // in the packages open from the start
};

TEST_P(EconomySimulationTest, EveryPackageForSaleIsReachedSoonEnough) {
    ASSERT_GT(levels_, 0) << "no level in the packages open from the start";
    const bool buyWagons = GetParam();
    const Outcome o = Simulate(packages_, prices_, buyWagons);
    std::cout << (buyWagons ? "with wagons: " : "no wagons: ") << Describe(o) << std::endl;

    EXPECT_TRUE(o.neverAffordable.empty()) << "a dead end: " << Describe(o);
    ASSERT_FALSE(o.boughtAfterLevels.empty()) << Describe(o);
    int first = o.levelsPlayed;
    for (const auto& [package, after] : o.boughtAfterLevels) {
        first = std::min(first, after);
    }
    EXPECT_GE(first, kFirstPurchaseAfterAtLeast) << Describe(o);
    EXPECT_LE(first, kFirstPurchaseAfterAtMost) << Describe(o);
}

INSTANTIATE_TEST_SUITE_P(WagonPolicies, EconomySimulationTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "BuysWagons" : "NoWagons";
                         });

// The simulated player itself, on made-up figures, so that a pass above means what it says.
TEST(EconomySimulationRulesTest, PlayerBuysCheapestFirstAndFindsTheDeadEnd) {
    game::PriceSetting prices;
    prices.Wagon = 10;
    std::vector<Package> packages{
        {LevelPackage::TUTORIAL, Status::Open, 0, {5, 5, 5, 5, 5, 5, 5}, 0},
        {LevelPackage::SIMPLE, Status::ForSale, 20, {10}, 0},
        {LevelPackage::STATIC, Status::ForSale, 15, {}, 0},
        {LevelPackage::BRIDGE, Status::ForSale, 1000, {}, 0},
        {LevelPackage::SMALL, Status::InDevelop, 0, {100}, 0},
    };
    // STATIC (15) after three levels, then SIMPLE (20) after four more, whose level pays 10
    // more; BRIDGE stays out of reach and SMALL is never played.
    const Outcome plain = Simulate(packages, prices, false);
    EXPECT_EQ(plain.boughtAfterLevels.at(LevelPackage::STATIC), 3);
    EXPECT_EQ(plain.boughtAfterLevels.at(LevelPackage::SIMPLE), 7);
    EXPECT_EQ(plain.levelsPlayed, 8);
    EXPECT_EQ(plain.earned, 45);
    EXPECT_EQ(plain.neverAffordable, std::vector<LevelPackage>{LevelPackage::BRIDGE});

    // A wagon at 10 after the second level doubles the pay of the rest and puts STATIC off
    // by a level; the second wagon (20) waits until no package is within reach.
    const Outcome wagons = Simulate(packages, prices, true);
    EXPECT_EQ(wagons.boughtAfterLevels.at(LevelPackage::STATIC), 4);
    EXPECT_EQ(wagons.boughtAfterLevels.at(LevelPackage::SIMPLE), 6);
    EXPECT_EQ(wagons.wagons, 2);
    EXPECT_EQ(wagons.earned, 80);
    EXPECT_EQ(wagons.coins, 15);
}

}  // namespace
