// Where the level-complete dialog points a player who has just completed a package.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../engine/storage_test_folder.hpp"
#include "engine/core/random.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/storage/resource_store.hpp"
#include "game/level/level_load_manager.hpp"
#include "game/level/level_package_manager.hpp"
#include "game/level/next_package.hpp"
#include "game/money/money_service.hpp"
#include "game/money/signal/money_change_signal.hpp"
#include "game/settings/game_setting.hpp"
#include "game/settings/price_setting.hpp"

namespace {

using game::LevelPackage;
using game::NextPackage;
using Kind = game::NextPackage::Kind;

// Two levels in every package; the stored progress and purchases are the case's.
class NextPackageTest : public ::testing::Test {
  protected:
    // Each package gets 0.json and 1.json holding an empty JSON object: the cases need the levels
    // to exist and be counted, not to be playable.
    void SetUp() override {
        for (const LevelPackage p : game::LevelPackageExtension::kAll) {
            for (const char* n : {"0", "1"}) {
                WriteTestFile(folder_.Path() / "Levels" / game::LevelPackageExtension::ToString(p) /
                                  (std::string(n) + ".json"),
                              "{}");
            }
        }
        bus_.DeclareSignal<game::MoneyChangeSignal>();
    }

    // Marks both levels as completed under keys made of the package name and the level number,
    // such as "BRIDGE_0" and "BRIDGE_1".
    void Done(LevelPackage p) {
        for (const char* n : {"_0", "_1"}) {
            prefs_.SetInt(game::LevelPackageExtension::ToString(p) + n, 1);
        }
    }
    // The bare package name is the key of its purchase status, next to the level keys that add
    // "_0" or "_1"; 1 stands for open.
    void Bought(LevelPackage p) { prefs_.SetInt(game::LevelPackageExtension::ToString(p), 1); }

    // Builds a new catalogue on each call, so progress stored by the case beforehand is taken in
    // by Initialize. Call Done and Bought first. The catalogue stays in catalogue_ for cases that
    // go on to question it.
    NextPackage After(LevelPackage done, std::int64_t balance) {
        catalogue_ = std::make_unique<game::LevelLoadManager>(setting_, prefs_, resources_,
                                                              folder_.Path(), random_, "en");
        catalogue_->Initialize();
        // The empty last argument gives the manager no level check, so statuses here come from the
        // stored codes and the defaults.
        const game::LevelPackageManager packages(money_, prices_, prefs_, {});
        return NextPackage::After(done, balance, packages, *catalogue_, prices_);
    }

    // Declaration order matters: resources_ needs the folder's path and money_ needs prefs_ and
    // bus_, so those have to be built first.
    StorageTestFolder folder_;
    engine::ResourceStore resources_{TestDisk(), folder_.Path()};
    engine::PreferenceStore prefs_ = engine::PreferenceStore::InMemory();
    engine::SignalBus bus_;
    game::MoneyService money_{prefs_, bus_};
    game::PriceSetting prices_;
    game::GameSetting setting_;
    engine::Random random_{3};
    // Declared last, so it is destroyed before the stores and settings that were handed to it.
    std::unique_ptr<game::LevelLoadManager> catalogue_;
};

TEST_F(NextPackageTest, AnOpenPackageWithLevelsLeftComesFirst) {
    Done(LevelPackage::TUTORIAL);
    // The balance would pay for a package, yet PORTAL wins because it is open by default and still
    // has both its levels to play.
    const NextPackage next = After(LevelPackage::TUTORIAL, 100000);
    EXPECT_EQ(next.kind, Kind::Play);
    EXPECT_EQ(next.package, LevelPackage::PORTAL);
    EXPECT_EQ(next.BodyKey(), "$dlg.congradulation.body.package.done.play");
}

TEST_F(NextPackageTest, WithNothingOpenLeftItIsThePackageTheCoinsPayForOrTheCheapest) {
    // TUTORIAL and PORTAL are the packages open without a purchase, so completing both leaves just
    // packages for sale.
    Done(LevelPackage::TUTORIAL);
    Done(LevelPackage::PORTAL);
    struct Case {
        std::int64_t balance;
        Kind kind;
        LevelPackage package;
        std::int32_t price;
    };
    // After PORTAL come BRIDGE, CROSSROADS, SMALL, then SIMPLE and STATIC: the first of them
    // the coins pay for (an equal balance is enough), else the cheapest to save up for.
    for (const Case c : {Case{0, Kind::SaveUp, LevelPackage::SIMPLE, 150},
                         Case{149, Kind::SaveUp, LevelPackage::SIMPLE, 150},
                         Case{150, Kind::Buy, LevelPackage::SIMPLE, 150},
                         Case{350, Kind::Buy, LevelPackage::BRIDGE, 350}}) {
        // At 149 nothing can be paid for, so the cheapest is named as a goal. At 150 SIMPLE can be
        // bought, being the first in the order within reach. At 350 BRIDGE is also within reach
        // and comes earlier in the order, so it wins over the cheaper SIMPLE.
        SCOPED_TRACE(c.balance);
        const NextPackage next = After(LevelPackage::PORTAL, c.balance);
        EXPECT_EQ(next.kind, c.kind);
        EXPECT_EQ(next.package, c.package);
        EXPECT_EQ(next.price, c.price);
    }
}

TEST_F(NextPackageTest, EveryPackageDoneAndBoughtLeavesNothingToPointAt) {
    for (const LevelPackage p : game::LevelPackageExtension::kAll) {
        Done(p);
        Bought(p);
    }
    // Even with no coins the answer is not SaveUp, since no package is left to save for.
    const NextPackage next = After(LevelPackage::SMALL, 0);
    EXPECT_EQ(next.kind, Kind::AllDone);
    EXPECT_FALSE(next.package.has_value());
    EXPECT_EQ(next.BodyKey(), "$dlg.congradulation.body.package.done.all");
}

TEST_F(NextPackageTest, OnlyTheLastLevelLeftCompletesAPackage) {
    // With level 0 stored as complete, level 1 is the one left in BRIDGE.
    prefs_.SetInt("BRIDGE_0", 1);
    // Called for its side effect of building catalogue_; the returned suggestion is not needed.
    After(LevelPackage::BRIDGE, 0);
    EXPECT_TRUE(catalogue_->WouldCompletePackage(game::LevelPath(1, LevelPackage::BRIDGE)));
    // Level 0 is already complete, so playing it again leaves level 1 open. SIMPLE has both levels
    // left, so one of them is not enough either.
    EXPECT_FALSE(catalogue_->WouldCompletePackage(game::LevelPath(0, LevelPackage::BRIDGE)));
    EXPECT_FALSE(catalogue_->WouldCompletePackage(game::LevelPath(1, LevelPackage::SIMPLE)));
    catalogue_->Complete(game::LevelPath(1, LevelPackage::BRIDGE));
    // A replay of a complete package completes it no more.
    EXPECT_FALSE(catalogue_->WouldCompletePackage(game::LevelPath(1, LevelPackage::BRIDGE)));
    EXPECT_TRUE(catalogue_->Progress(LevelPackage::BRIDGE).Done());
    // Completing a BRIDGE level must not leak into the count of another package: SIMPLE stays at 0
    // of 2.
    EXPECT_EQ(catalogue_->Progress(LevelPackage::SIMPLE).complete, 0);
    EXPECT_EQ(catalogue_->Progress(LevelPackage::SIMPLE).total, 2);
}

}  // namespace
