/*
 * Checks how coins are kept and what things cost. The money tests run a MoneyService over a
 * preference store, in memory or in a temporary folder, and listen on a signal bus to see that the
 * balance, the stored value and the announced value agree. The price tests need neither store nor
 * bus: they feed a PriceManager a setting and a wagon count and read the prices back. Both halves
 * press on the 32-bit limit, where sums and prices must stop instead of wrapping round.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "../engine/storage_test_folder.hpp"
#include "engine/core/errors.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/money/level_block_extension.hpp"
#include "game/money/money_service.hpp"
#include "game/money/price_manager.hpp"
#include "game/money/signal/money_change_signal.hpp"

namespace {

using game::LevelPackage;
using game::MoneyChangeSignal;
using game::MoneyService;
using game::PriceManager;

// 2147483647, the value at which balances and prices are held.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Each test gets a new folder and a new bus, on which the signal is declared before any service
// uses it. Tests that need no file use an in-memory store and leave the folder alone.
class MoneyServiceTest : public ::testing::Test {
  protected:
    void SetUp() override { bus_.DeclareSignal<MoneyChangeSignal>(); }

    StorageTestFolder tmp_;
    engine::SignalBus bus_;
};

TEST_F(MoneyServiceTest, BalancePersistsAndEveryChangeIsAnnouncedAfterStoring) {
    engine::PreferenceStore prefs(TestDisk(), tmp_.Path());
    MoneyService money(prefs, bus_);
    money.Initialize();
    EXPECT_EQ(money.Balance(), 0);

    std::vector<int32_t> fired;
    // The checks run inside the receiver, at the moment of the announcement, so a service that
    // fired before storing would fail here. The default of -1 keeps a missing key from passing as
    // a balance of 0.
    const auto sub = bus_.Listen<MoneyChangeSignal>([&](const MoneyChangeSignal& s) {
        // Receivers see the new balance, already in the store.
        EXPECT_EQ(money.Balance(), s.NewBalance());
        EXPECT_EQ(prefs.GetInt("balance", -1), s.NewBalance());
        fired.push_back(s.NewBalance());
    });
    money.Plus(40);
    money.Minus(15);
    money.Plus(0);  // still stored and announced
    // 0 + 40 = 40, 40 - 15 = 25, 25 + 0 = 25: three calls, three signals, the last one without a
    // change of value.
    EXPECT_EQ(fired, (std::vector<int32_t>{40, 25, 25}));

    // A second service on the same preference folder, as after a restart.
    engine::PreferenceStore reopened(TestDisk(), tmp_.Path());
    MoneyService again(reopened, bus_);
    again.Initialize();
    EXPECT_EQ(again.Balance(), 25);
    EXPECT_EQ(fired.size(), 3u);  // loading fires nothing
}

TEST_F(MoneyServiceTest, CheckSumAcceptsAnEqualBalanceAndSumsStayWithin32Bits) {
    auto prefs = engine::PreferenceStore::InMemory();
    MoneyService money(prefs, bus_);
    money.Initialize();
    money.Plus(50);
    EXPECT_TRUE(money.CheckSum(50));
    EXPECT_FALSE(money.CheckSum(51));

    // 50 + 2147483647 does not fit in 32 bits, so the sum is held at the limit, in the service and
    // in the store alike.
    money.Plus(kMax);
    EXPECT_EQ(money.Balance(), kMax);
    EXPECT_EQ(prefs.GetInt("balance"), kMax);
    money.Minus(kMax);
    money.Minus(10);  // purchases test first; the service still never goes below zero
    EXPECT_EQ(money.Balance(), 0);
    EXPECT_EQ(prefs.GetInt("balance"), 0);
}

TEST_F(MoneyServiceTest, AStoredNegativeBalanceReadsAsZeroAndIsMended) {
    auto prefs = engine::PreferenceStore::InMemory();
    prefs.SetInt("balance", -40);
    // The history is shared through static calls, so it is emptied first; the line found below can
    // then only come from this test.
    engine::Log::ClearHistory();
    MoneyService money(prefs, bus_);
    money.Initialize();
    EXPECT_EQ(money.Balance(), 0);
    // Initialize itself writes the 0 back, before any coin is earned. The 5 added next therefore
    // gives 5 and not -35.
    EXPECT_EQ(prefs.GetInt("balance"), 0);
    EXPECT_TRUE(engine::Log::Contains("balance -40 is below 0 in the preferences: it reads as 0"));
    money.Plus(5);
    EXPECT_EQ(money.Balance(), 5);
}

// Two games on one data folder: coins either earns are kept, and the balance each shows
// follows what the other stored.
TEST_F(MoneyServiceTest, CoinsEarnedInAnotherGameAddUpAndTheBalanceFollows) {
    engine::PreferenceStore prefsA(TestDisk(), tmp_.Path());
    engine::PreferenceStore prefsB(TestDisk(), tmp_.Path());
    MoneyService a(prefsA, bus_);
    MoneyService b(prefsB, bus_);
    a.Initialize();
    b.Initialize();
    std::vector<int32_t> fired;
    const auto sub = bus_.Listen<MoneyChangeSignal>(
        [&](const MoneyChangeSignal& s) { fired.push_back(s.NewBalance()); });
    // A stores 8, B adds 11 to it for 19, and A takes 4 from that for 15. Each service works from
    // what the store holds now, not from the balance it last showed; otherwise B would store 11
    // and lose A's coins.
    a.Plus(8);
    b.Plus(11);  // B's write takes in A's 8
    EXPECT_EQ(b.Balance(), 19);
    a.Minus(4);  // and A's takes in B's 11
    EXPECT_EQ(a.Balance(), 15);
    // A store opened afresh shows what really is in the folder, apart from what A and B remember.
    EXPECT_EQ(engine::PreferenceStore(TestDisk(), tmp_.Path()).GetInt("balance"), 15);
    prefsB.Refresh();  // as a browser tab does on another tab's write
    EXPECT_EQ(b.Balance(), 15);
    // B's first write announces 19 only, with no separate signal for the 8 it took in. The second
    // 15 comes from B's refresh, which announces a balance changed elsewhere.
    EXPECT_EQ(fired, (std::vector<int32_t>{8, 19, 15, 15}));
}

// A wagon count the test can set at will, even after the PriceManager was built on it.
struct FixedWagons : game::WagonCountSource {
    int32_t count = 0;
    int32_t WagonCount() const override { return count; }
};

TEST(PriceManagerTest, WagonPriceDoublesPerWagonAndIsHeldAt32Bits) {
    struct Case {
        int32_t base;
        int32_t wagons;
        int32_t price;
    };
    // The price is base x 2^wagons. 100 x 2^24 = 1677721600 still fits, while 2^25 would give
    // 3355443200 and is held at the limit; 1 x 2^31 is just one too many. 200 wagons go far beyond
    // any integer shift, a count of -1 is priced like 0, and a base of 0 stays 0.
    const std::vector<Case> cases = {
        {30, 0, 30},           {30, 1, 60},     {30, 2, 120},     {50, 3, 400},
        {100, 24, 1677721600}, {100, 25, kMax}, {1, 30, 1 << 30}, {1, 31, kMax},
        {30, 200, kMax},       {30, -1, 30},    {0, 40, 0},
    };
    game::PriceSetting setting;
    FixedWagons wagons;
    const PriceManager prices(setting, wagons);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << " x 2^" << c.wagons);
        // `prices` was made before the loop, so it has to read the setting and the count anew at
        // each call.
        setting.Wagon = c.base;
        wagons.count = c.wagons;
        EXPECT_EQ(prices.GetWagonPrice(), c.price);
    }
}

TEST(PriceManagerTest, HintAndPackagePricesComeFromTheSetting) {
    game::PriceSetting setting;
    setting.Hint = 7;
    FixedWagons wagons;
    const PriceManager prices(setting, wagons);
    EXPECT_EQ(prices.GetHintPrice(10), 70);
    // 7 x 2147483647 is past 32 bits and is held as the wagon price is.
    EXPECT_EQ(prices.GetHintPrice(kMax), kMax);

    const std::vector<std::pair<LevelPackage, int32_t>> packages = {
        {LevelPackage::TUTORIAL, 0},
        {LevelPackage::SIMPLE, setting.LevelPackageSimple},
        {LevelPackage::STATIC, setting.LevelPackageStatic},
        {LevelPackage::PORTAL, setting.LevelPackagePortal},
        {LevelPackage::BRIDGE, setting.LevelPackageBridge},
        {LevelPackage::CROSSROADS, setting.LevelPackageCrossroad},
        {LevelPackage::SMALL, setting.LevelPackageSmall},
    };
    for (const auto& [package, price] : packages) {
        EXPECT_EQ(prices.GetLevelPackagePrice(package), price);
    }
    // The static Price knows no wagon count, so it gives the base price without doubling.
    EXPECT_EQ(PriceManager::Price(game::TrainType::VAGON, setting), setting.Wagon);
}

TEST(PriceManagerTest, UnknownKindsAreRejectedNamingTheParameter) {
    const game::PriceSetting setting;
    try {
        // The cast makes a value that names no package. The exception has to carry the parameter's
        // name and, in its text, the offending 7.
        game::LevelBlockExtension::Price(static_cast<LevelPackage>(7), setting);
        FAIL() << "no throw";
    } catch (const engine::ArgumentOutOfRange& e) {
        EXPECT_EQ(e.ParamName(), "levelPackage");
        EXPECT_NE(std::string(e.what()).find('7'), std::string::npos);
    }
    try {
        // SIMPLE is a real train type but has no price, so it is refused just like a made-up
        // value.
        PriceManager::Price(game::TrainType::SIMPLE, setting);
        FAIL() << "no throw";
    } catch (const engine::ArgumentOutOfRange& e) {
        EXPECT_EQ(e.ParamName(), "trainType");
    }
}

}  // namespace
