// Package status, the three purchases with coins and the purchase dialogs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "flow_fixture.hpp"
#include "game/hint/count_hint_manager.hpp"
#include "game/level/level_package_manager.hpp"
#include "game/localization/text_localized.hpp"
#include "game/menu/dialog/confirm_dialog_controller.hpp"
#include "game/menu/dialog/dialog_manager.hpp"
#include "game/menu/dialog/purchase_dialog_controller.hpp"
#include "game/money/level_block_extension.hpp"
#include "game/money/money_service.hpp"
#include "game/money/price_manager.hpp"
#include "game/money/purchase_manager.hpp"
#include "game/money/signal/money_change_signal.hpp"
#include "game/money/signal/purchase_hint_signal.hpp"
#include "game/money/signal/purchase_package_signal.hpp"
#include "game/money/signal/purchase_wagon_signal.hpp"
#include "game/settings/packages_texture_settings.hpp"
#include "game/settings/price_setting.hpp"
#include "game/train/train_manager.hpp"
#include "game/train/wagon_count_controller.hpp"

namespace {

using game::LevelBlockExtension;
using game::LevelPachageStatus;
using game::LevelPackage;
using game::LevelPackageManager;

// ---- Package status ----

class PackageStatusTest : public ::testing::Test {
  protected:
    // The log history is shared by the whole test program, so it is cleared here to keep error
    // counts from carrying over. The signal is declared before the money service is initialized.
    void SetUp() override {
        engine::Log::ClearHistory();
        bus_.DeclareSignal<game::MoneyChangeSignal>();
        money_.Initialize();
    }
    // With no argument the manager gets an empty check and treats no package as lacking levels; a
    // case that cares passes its own predicate.
    LevelPackageManager Manager(LevelPackageManager::HasLevels hasLevels = {}) {
        return LevelPackageManager(money_, prices_, prefs_, std::move(hasLevels));
    }

    // money_ is built from prefs_ and bus_, so it has to stay below them.
    engine::PreferenceStore prefs_ = engine::PreferenceStore::InMemory();
    engine::SignalBus bus_;
    game::MoneyService money_{prefs_, bus_};
    game::PriceSetting prices_;
};

TEST_F(PackageStatusTest, AFreshInstallShowsEachPackagesDefault) {
    const LevelPackageManager manager = Manager();
    const std::vector<std::pair<LevelPackage, LevelPachageStatus>> expected = {
        {LevelPackage::TUTORIAL, LevelPachageStatus::OPEN},
        {LevelPackage::SIMPLE, LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY},
        {LevelPackage::STATIC, LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY},
        {LevelPackage::PORTAL, LevelPachageStatus::OPEN},
        {LevelPackage::BRIDGE, LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY},
        {LevelPackage::CROSSROADS, LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY},
        {LevelPackage::SMALL, LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY},
    };
    // Nothing is stored yet, so the status from the manager must equal the plain default of the
    // package.
    for (const auto& [package, status] : expected) {
        EXPECT_EQ(LevelBlockExtension::DefaultStatus(package), status);
        EXPECT_EQ(manager.GetStatus(package), status);
    }
    // A number that belongs to no package has to throw rather than fall through to some default.
    const auto bad = static_cast<LevelPackage>(7);
    EXPECT_THROW(LevelBlockExtension::DefaultStatus(bad), engine::ArgumentOutOfRange);
}

TEST_F(PackageStatusTest, APackageWithoutLevelsIsComingLaterWhateverIsStored) {
    // SMALL is stored as bought and PORTAL is open by default, so the two cover both ways in which
    // a package could wrongly show as open. BRIDGE has levels and keeps its normal status.
    prefs_.SetInt("SMALL", 1);
    const LevelPackageManager manager = Manager(
        [](LevelPackage p) { return p != LevelPackage::SMALL && p != LevelPackage::PORTAL; });
    EXPECT_EQ(manager.GetStatus(LevelPackage::SMALL), LevelPachageStatus::IN_DEVELOP);
    EXPECT_EQ(manager.GetStatus(LevelPackage::PORTAL), LevelPachageStatus::IN_DEVELOP);
    EXPECT_EQ(manager.GetStatus(LevelPackage::BRIDGE),
              LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY);
}

TEST_F(PackageStatusTest, AStoredCodeIsTrustedOnlyWhenItIsAStatus) {
    struct Case {
        std::int32_t stored;
        LevelPachageStatus status;
        bool error;
    };
    // Codes 0, 1 and 4 are taken as they are. The others, 3 included, fall back to the default of
    // BRIDGE, which is for sale, and log one error.
    const std::vector<Case> cases = {
        {0, LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY, false},
        {1, LevelPachageStatus::OPEN, false},
        {4, LevelPachageStatus::IN_DEVELOP, false},
        {3, LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY, true},
        {-1, LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY, true},
        {99, LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY, true},
    };
    // One manager serves all the cases, so GetStatus must read the stored code anew on each call
    // and not remember an earlier one.
    const LevelPackageManager manager = Manager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Clearing inside the loop makes the expected count 0 or 1 for this code alone.
        engine::Log::ClearHistory();
        prefs_.SetInt("BRIDGE", c.stored);
        EXPECT_EQ(manager.GetStatus(LevelPackage::BRIDGE), c.status);
        EXPECT_EQ(engine::Log::ErrorCount(), c.error ? 1u : 0u);
        // The message has to name the key in quotes, so that a bad stored value can be found.
        EXPECT_EQ(engine::Log::Contains("\"BRIDGE\""), c.error);
    }
}

TEST_F(PackageStatusTest, ANewPackageIsAnnouncedWhenTheBalanceCoversItsPrice) {
    LevelPackageManager manager = Manager();
    const std::int32_t cheapest = prices_.LevelPackageSimple;
    // The case needs SIMPLE to be cheaper than STATIC; otherwise a balance equal to its price
    // could still cover another package after SIMPLE is bought.
    ASSERT_LT(cheapest, prices_.LevelPackageStatic);
    // The balance is passed in as an argument and not read from money_, which stays at 0
    // throughout this case.
    EXPECT_FALSE(manager.HasAvailableNewPackage(cheapest - 1));
    EXPECT_TRUE(manager.HasAvailableNewPackage(cheapest));  // as the purchase judges it

    // Buy just stores the open status. Taking the coins is a separate step, so a caller that uses
    // Buy alone gives the package away.
    manager.Buy(LevelPackage::SIMPLE);
    EXPECT_EQ(prefs_.GetInt("SIMPLE"), 1);
    EXPECT_EQ(money_.Balance(), 0);  // Buy alone takes no coins
    EXPECT_FALSE(manager.HasAvailableNewPackage(cheapest));

    // The other packages for sale are still closed, so a large balance finds one of them.
    EXPECT_TRUE(manager.HasAvailableNewPackage(100000));
    // Buying a package that is already open, such as TUTORIAL or SIMPLE here, must do no harm.
    for (const LevelPackage p : game::LevelPackageExtension::kAll) {
        manager.Buy(p);
    }
    EXPECT_FALSE(manager.HasAvailableNewPackage(100000));
}

TEST(PackagePictureTest, EveryPackageThatCanBeSoldHasAPicture) {
    const game::PackagesTextureSettings pictures;
    EXPECT_EQ(LevelBlockExtension::GetTexture(LevelPackage::BRIDGE, pictures), pictures.Bridge);
    EXPECT_EQ(LevelBlockExtension::GetTexture(LevelPackage::CROSSROADS, pictures),
              pictures.Crossroads);
    EXPECT_EQ(LevelBlockExtension::GetTexture(LevelPackage::SMALL, pictures), pictures.Small);
    // TUTORIAL is open from the start and has no picture for a sale, so asking for one throws just
    // as an unknown number does.
    EXPECT_THROW(LevelBlockExtension::GetTexture(LevelPackage::TUTORIAL, pictures),
                 engine::ArgumentOutOfRange);
    EXPECT_THROW(LevelBlockExtension::GetTexture(static_cast<LevelPackage>(-3), pictures),
                 engine::ArgumentOutOfRange);
}

// ---- Purchases in a whole game scene ----

class PurchaseTest : public flow_test::GameSceneTest {
  protected:
    // The base fixture is set up first. The level files are written before a case calls BuildWith,
    // so the scene finds them when it is built.
    void SetUp() override {
        GameSceneTest::SetUp();
        for (const char* package : {"SIMPLE", "BRIDGE", "PORTAL"}) {
            WriteLevel(std::string(package) + "/0", flow_test::kTwoStations);
        }
        // Cleared last, so errors counted in a case come from the case itself and not from the
        // setup.
        engine::Log::ClearHistory();
    }

    // Builds the scene with a balance and records every signal of a purchase in order.
    void BuildWith(std::int32_t balance) {
        // Stored before Build, so that the money service of the new scene starts with this
        // balance.
        prefs_->SetInt("balance", balance);
        Build();
        auto& bus = Get<engine::SignalBus>();
        // The listeners are added after Build, so signals sent while the scene is being built do
        // not appear in fired_.
        subs_.push_back(
            bus.Listen<game::MoneyChangeSignal>([this](const game::MoneyChangeSignal& s) {
                fired_.push_back("money " + std::to_string(s.NewBalance()));
            }));
        subs_.push_back(
            bus.Listen<game::PurchasePackageSignal>([this](const game::PurchasePackageSignal& s) {
                fired_.push_back("package " +
                                 game::LevelPackageExtension::ToString(s.LevelPackage()));
            }));
        subs_.push_back(
            bus.Listen<game::PurchaseWagonSignal>([this](const game::PurchaseWagonSignal&) {
                // The count is read at the moment of the signal, so "wagon 1" also proves that the
                // train's count had gone up before the purchase was announced.
                fired_.push_back("wagon " + std::to_string(Get<game::TrainManager>().WagonCount()));
            }));
        subs_.push_back(
            bus.Listen<game::PurchaseHintSignal>([this](const game::PurchaseHintSignal& s) {
                fired_.push_back("hints " + std::to_string(s.Count()));
            }));
    }

    game::PurchaseManager& purchases() { return Get<game::PurchaseManager>(); }
    std::int32_t balance() { return Get<game::MoneyService>().Balance(); }

    // Collects the open dialogs. One that has been destroyed can still be in the scene until the
    // frame ends, so the destroyed ones are left out.
    std::vector<game::ConfirmDialogController*> Dialogs() {
        std::vector<game::ConfirmDialogController*> found;
        scene().ForEachActive([&](engine::GameObject& o) {
            if (auto* d = o.GetComponent<game::ConfirmDialogController>();
                d != nullptr && !d->destroyed()) {
                found.push_back(d);
            }
        });
        return found;
    }
    int NoMoneyDialogs() {
        int n = 0;
        for (game::ConfirmDialogController* d : Dialogs()) {
            // The notice is recognised by its text key, not by the words shown, so the check holds
            // in any language. A dialog may have no body, hence the test before the key is read.
            if (d->body && d->body->Key() == std::string("$dlg.no.money.body.text")) {
                ++n;
            }
        }
        return n;
    }

    // The scene's built-in prices (the test scene does not read the settings file).
    const game::PriceSetting prices_{};
    // One line per signal in the order received, such as "money 30" followed by "hints 10"; cases
    // compare the whole list to check the order too.
    std::vector<std::string> fired_;
    // The listeners write to fired_ through this, so the subscriptions are declared after it and
    // go away first.
    std::vector<engine::Subscription> subs_;
};

TEST_F(PurchaseTest, APackageBoughtWithAnEqualBalanceOpensAndIsAnnouncedLast) {
    const std::int32_t price = prices_.LevelPackageBridge;
    BuildWith(price);
    // The price is passed in by the caller. With a balance equal to it the purchase must succeed
    // and end at exactly 0, both in the service and in the store.
    purchases().BuyLevelBlockForVirtual(LevelPackage::BRIDGE, price);
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(prefs_->GetInt("BRIDGE"), 1);
    EXPECT_EQ(prefs_->GetInt("balance"), 0);
    EXPECT_EQ(Get<LevelPackageManager>().GetStatus(LevelPackage::BRIDGE), LevelPachageStatus::OPEN);
    // The charge comes first and the package second, so a listener of the package signal finds the
    // balance already reduced.
    EXPECT_EQ(fired_, (std::vector<std::string>{"money 0", "package BRIDGE"}));
    EXPECT_EQ(NoMoneyDialogs(), 0);
}

TEST_F(PurchaseTest, OneCoinShortEveryPurchaseChangesNothingAndOpensOneNotice) {
    BuildWith(99);
    const std::int32_t hintsBefore = Get<game::CountHintManager>().HintCount();
    // The three purchases share one price of 100 against 99 coins, so the same checks fit them
    // all.
    const std::vector<std::pair<std::string, std::function<void()>>> buys = {
        {"package", [&] { purchases().BuyLevelBlockForVirtual(LevelPackage::BRIDGE, 100); }},
        {"wagon", [&] { purchases().BuyWagon(game::TrainType::VAGON, 100); }},
        {"hints", [&] { purchases().BuyHint(10, 100); }},
    };
    for (const auto& [what, buy] : buys) {
        SCOPED_TRACE(what);
        buy();
        EXPECT_EQ(balance(), 99);
        EXPECT_EQ(prefs_->GetInt("balance"), 99);
        // The key must be absent altogether: a stored 0 would also read as not bought, but would
        // show that something had been written.
        EXPECT_FALSE(prefs_->HasKey("BRIDGE"));
        EXPECT_FALSE(prefs_->HasKey("wagon_count"));
        EXPECT_EQ(Get<game::TrainManager>().WagonCount(), 0);
        EXPECT_EQ(Get<game::CountHintManager>().HintCount(), hintsBefore);
        EXPECT_TRUE(fired_.empty());
        EXPECT_EQ(NoMoneyDialogs(), 1);
        // The notice is removed between turns: a frame lets it start, Destroy marks it, and a
        // second frame takes it out. Without this the next purchase would find two notices instead
        // of one.
        Frames(1);
        for (game::ConfirmDialogController* d : Dialogs()) {
            scene().Destroy(d->gameObject());
        }
        Frames(1);
    }
}

TEST_F(PurchaseTest, AWagonJoinsTheTrainAtOnceAndTheNextOneCostsTwice) {
    BuildWith(1000);
    // Starts the level written in SetUp, because the case needs a train standing on a railway to
    // see the wagon join it.
    controller().StartGame(game::LevelPath(0, LevelPackage::SIMPLE));
    Frames(2);
    auto& trains = Get<game::TrainManager>();
    // The train begins as one object, so a second object after the purchase is the new wagon.
    ASSERT_EQ(trains.Objects().size(), 1u);
    const std::int32_t first = Get<game::PriceManager>().GetWagonPrice();
    EXPECT_EQ(first, prices_.Wagon);

    purchases().BuyWagon(game::TrainType::VAGON, first);
    EXPECT_EQ(balance(), 1000 - first);
    EXPECT_EQ(prefs_->GetInt("wagon_count"), 1);
    EXPECT_EQ(trains.Objects().size(), 2u);
    // The price doubles with each wagon owned: the first costs the base price, the next twice
    // that. GetWagonPrice follows the new count without being told.
    EXPECT_EQ(Get<game::PriceManager>().GetWagonPrice(), 2 * first);
    EXPECT_EQ(fired_,
              (std::vector<std::string>{"money " + std::to_string(1000 - first), "wagon 1"}));
}

TEST_F(PurchaseTest, NoWagonIsSoldWhileTheTrainDrives) {
    BuildWith(1000);
    controller().StartGame(game::LevelPath(0, LevelPackage::SIMPLE));
    Frames(2);
    // Once the train drives, no wagon may join it. The 1000 coins are far more than the price of
    // 30, so the refusal can only come from the state.
    controller().SetState(game::GameStates::GoTrain);
    purchases().BuyWagon(game::TrainType::VAGON, 30);
    EXPECT_EQ(balance(), 1000);
    EXPECT_EQ(Get<game::TrainManager>().WagonCount(), 0);
    EXPECT_TRUE(fired_.empty());
    // The refusal is logged as one error. The player's coins stay, and no signal is sent.
    EXPECT_EQ(engine::Log::ErrorCount(), 1u);
}

TEST_F(PurchaseTest, HintsBoughtGoToTheHintCounterAfterTheCharge) {
    BuildWith(80);
    auto& hints = Get<game::CountHintManager>();
    const std::int32_t before = hints.HintCount();
    purchases().BuyHint(10, 50);
    // 80 coins less 50 leaves 30.
    EXPECT_EQ(balance(), 30);
    EXPECT_EQ(hints.HintCount(), before + 10);
    // The new total is stored at once as well, not just held by the counter.
    EXPECT_EQ(prefs_->GetInt(game::CountHintManager::HINT_COUNT), before + 10);
    // The hint signal carries the number bought, 10, and not the new total.
    EXPECT_EQ(fired_, (std::vector<std::string>{"money 30", "hints 10"}));
}

TEST_F(PurchaseTest, ANegativePriceIsRefused) {
    BuildWith(10);
    // Taking -5 from a balance of 10 would make it 15, so the price must be rejected before
    // anything is charged or opened.
    EXPECT_THROW(purchases().BuyLevelBlockForVirtual(LevelPackage::BRIDGE, -5),
                 engine::ArgumentOutOfRange);
    EXPECT_EQ(balance(), 10);
    EXPECT_FALSE(prefs_->HasKey("BRIDGE"));
}

// ---- Purchase dialogs ----

std::string TextAt(engine::GameObject& root, const std::string& child) {
    // Each lookup step is guarded, so a missing window, child or text component gives a marker
    // text that fails the comparison instead of a crash.
    engine::GameObject* window = root.FindChild("Window");
    engine::GameObject* o = window != nullptr ? window->FindChild(child) : nullptr;
    const auto* text = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text : "<missing " + child + ">";
}

TEST_F(PurchaseTest, ThePackageDialogShowsThePackageAndChargesThePriceItShowed) {
    const std::int32_t price = prices_.LevelPackageBridge;
    // The balance is exactly the price, so losing a single coin later is enough to make the
    // purchase fail.
    BuildWith(price);
    prefs_->SetInt("lang", 1);
    game::PurchaseDialogController& dialog =
        Get<game::DialogManager>().BuyDialog(LevelPackage::BRIDGE);
    Frames(1);
    engine::GameObject& root = dialog.gameObject();
    EXPECT_EQ(root.name(), "PurchaseDialog");
    // Keys are compared for the texts, because they show which package was chosen whatever the
    // translation says; the translated name is checked once further down.
    EXPECT_EQ(dialog.caption->Key(), std::string("$dlg.buy.package.header"));
    EXPECT_EQ(dialog.PurchaseName->Key(), std::string("$dlg.buy.package.BRIDGE.name"));
    EXPECT_EQ(dialog.PurchaseDesc->Key(), std::string("$dlg.buy.package.BRIDGE.desc"));
    EXPECT_EQ(dialog.purchaseImage->sprite, settings_->TextureSettings.Bridge);
    EXPECT_EQ(TextAt(root, "Price"), std::to_string(price));
    EXPECT_EQ(TextAt(root, "PurchaseName"), "Bridges");

    // Coins spent elsewhere before the answer: the shown price still stands, and it is short.
    Get<game::MoneyService>().Minus(1);
    // The answer charges the price the dialog showed against the balance of this moment. One coin
    // is missing, so the player gets the notice and BRIDGE stays unsold.
    dialog.Yes->Click();
    Frames(1);
    EXPECT_FALSE(prefs_->HasKey("BRIDGE"));
    EXPECT_EQ(NoMoneyDialogs(), 1);
}

TEST_F(PurchaseTest, TheWagonDialogAsksTheDoubledPriceAndTheHintDialogTenHints) {
    // Stored before the scene is built, so the train manager already owns three wagons when the
    // price is worked out.
    prefs_->SetInt("wagon_count", 3);
    BuildWith(0);
    const game::PriceSetting& p = prices_;
    auto& dialogs = Get<game::DialogManager>();
    // BuyDialog is overloaded: a train type opens the wagon dialog, a package the package dialog.
    // It opens with a balance of 0 too, since money is judged when the player answers.
    game::PurchaseDialogController& wagon = dialogs.BuyDialog(game::TrainType::VAGON);
    // Three wagons owned double the base price three times: 2 * 2 * 2 = 8.
    EXPECT_EQ(TextAt(wagon.gameObject(), "Price"), std::to_string(8 * p.Wagon));
    EXPECT_EQ(wagon.PurchaseName->Key(), std::string("$dlg.buy.VAGON.name"));
    EXPECT_EQ(wagon.purchaseImage->sprite, settings_->BuyItemsTextureSettings.Wagon);

    game::PurchaseDialogController& hint = dialogs.BuyHintDialog();
    // Hints are sold in tens, so the dialog shows ten times the price of one hint.
    EXPECT_EQ(TextAt(hint.gameObject(), "Price"), std::to_string(10 * p.Hint));
    EXPECT_EQ(hint.PurchaseDesc->Key(), std::string("$dlg.buy.hint.desc"));
    EXPECT_EQ(hint.purchaseImage->sprite, settings_->BuyItemsTextureSettings.Hint);
}

TEST_F(PurchaseTest, TheCongratulationNamesANewPackageWhenTheBalanceAfterTheRewardPaysForIt) {
    const std::int32_t cheapest = prices_.LevelPackageSimple;
    const std::int32_t reward = 5;
    // The reward is judged with the balance: the level whose pay makes the package
    // affordable names it, and an equal balance is enough.
    for (const std::int32_t balance : {cheapest - reward - 1, cheapest - reward, cheapest}) {
        SCOPED_TRACE(balance);
        // With a cheapest price of 150 and a reward of 5 the balances are 144, 145 and 150. Adding
        // the reward gives 149, 150 and 155, so the first names no package and the other two do.
        BuildWith(balance);
        // PORTAL is open by default, so its level can be started without buying anything.
        controller().StartGame(game::LevelPath(0, LevelPackage::PORTAL));
        Frames(2);
        Get<game::DialogManager>().CongradulationDialog(1, 5, reward);
        // Stays empty when no dialog has a body key, which is what the first balance expects.
        std::string body;
        for (game::ConfirmDialogController* d : Dialogs()) {
            if (d->body && d->body->Key()) {
                body = *d->body->Key();
            }
        }
        EXPECT_EQ(body, balance + reward >= cheapest
                            ? "$dlg.congradulation.body.available.new.package"
                            : "");
        // BuildWith makes the scene anew in the next turn and adds new listeners, so the old
        // subscriptions are dropped first.
        subs_.clear();
    }
}

// ---- The wagon counter and its badge on the play screen ----

class WagonPanelTest : public PurchaseTest {
  protected:
    // Starts a level with the given balance and steps two frames, so the play screen with its
    // wagon panel is up before a case looks at it.
    void StartLevel(std::int32_t balance) {
        BuildWith(balance);
        controller().StartGame(game::LevelPath(0, LevelPackage::SIMPLE));
        Frames(2);
    }
    // Gives null while the badge is hidden, which the cases use as the sign that no wagon can be
    // afforded.
    engine::GameObject* Badge() { return scene().Find("AvailableCount"); }
    // Has no null check, so it may be called only while the play screen with its buy button is in
    // the scene.
    engine::Button& Buy() { return *scene().Find("buy")->GetComponent<engine::Button>(); }
};

TEST_F(WagonPanelTest, TheBadgeCountsTheWagonsTheBalanceBuysOneAfterAnother) {
    StartLevel(59);
    // The price is changed after the scene was built, so the panel has not counted with it yet.
    settings_->PriceSettings.Wagon = 60;
    auto& money = Get<game::MoneyService>();
    // Adding 0 coins leaves the balance at 59 but makes the panel count again with the new price.
    // One coin is missing for a wagon at 60, so there is no badge.
    money.Plus(0);
    EXPECT_EQ(Badge(), nullptr);
    money.Plus(1);
    ASSERT_NE(Badge(), nullptr);
    EXPECT_EQ(Badge()->FindChild("Text")->GetComponent<engine::Text>()->text, "1");
    // 600 coins buy 60 + 120 + 240; the fourth would cost 480 more.
    money.Plus(540);
    // The three wagons cost 420 together, which leaves 180 of the 600.
    EXPECT_EQ(Badge()->FindChild("Text")->GetComponent<engine::Text>()->text, "3");

    // A wagon bought doubles the next price; 540 left buy 120 + 240.
    purchases().BuyWagon(game::TrainType::VAGON, 60);
    ASSERT_NE(Badge(), nullptr);
    // After 120 + 240 = 360 there are 180 left, short of the 480 for a third.
    EXPECT_EQ(Badge()->FindChild("Text")->GetComponent<engine::Text>()->text, "2");
    // The next wagon now costs 120, so 40 coins buy none and the badge goes away.
    money.Minus(500);  // 40 left
    EXPECT_EQ(Badge(), nullptr);
}

TEST_F(WagonPanelTest, FreeWagonsAreAffordableWithoutEndAndTheBadgeSaysNinePlus) {
    StartLevel(0);
    // Doubling a price of 0 keeps it at 0, so the coins never run out and the count has to stop at
    // a limit by itself.
    settings_->PriceSettings.Wagon = 0;
    Get<game::MoneyService>().Plus(0);
    ASSERT_NE(Badge(), nullptr);
    EXPECT_EQ(Badge()->FindChild("Text")->GetComponent<engine::Text>()->text, "9+");
}

TEST_F(WagonPanelTest, TheBuyButtonRestsWhileTheTrainDrives) {
    StartLevel(500);
    // The button's state is read after a frame here and after each change of state below, so the
    // panel has had a chance to update it.
    Frames(1);
    EXPECT_TRUE(Buy().IsInteractable());
    controller().SetState(game::GameStates::GoTrain);
    Frames(1);
    EXPECT_FALSE(Buy().IsInteractable());
    // A click on a resting button must do nothing: no dialog opens and the balance stays at 500.
    Buy().Click();
    Frames(1);
    EXPECT_EQ(scene().Find("PurchaseDialog"), nullptr);
    EXPECT_EQ(balance(), 500);

    // Going back to the start of the level must wake the button again, so the same click now opens
    // the purchase dialog.
    controller().SetState(game::GameStates::LevelStart);
    Frames(1);
    EXPECT_TRUE(Buy().IsInteractable());
    Buy().Click();
    Frames(1);
    EXPECT_NE(scene().Find("PurchaseDialog"), nullptr);
}

}  // namespace
