/*
 * Checks delivery of typed signals through the SignalBus. The fixture declares BalanceSignal,
 * which must happen before anyone subscribes to it or fires it, and Note subscribes a handler that
 * records its name and the balance received. The tests then fire signals and compare the recorded
 * calls, including when handlers unsubscribe others, throw, or when a Subscription outlives its
 * bus.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/di/signal_bus.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct BalanceSignal {
    int newBalance;
};
struct UndeclaredSignal {};

class DiSignalBus : public ::testing::Test {
  protected:
    DiSignalBus() { bus.DeclareSignal<BalanceSignal>(); }

    SubscriptionId Note(const std::string& who) {
        return bus.Subscribe<BalanceSignal>([this, who](const BalanceSignal& s) {
            // Name and balance are joined: subscriber a receiving 5 records a5.
            calls.push_back(who + std::to_string(s.newBalance));
        });
    }

    SignalBus bus;
    std::vector<std::string> calls;
};

TEST_F(DiSignalBus, FireReachesEverySubscriberInOrderBeforeReturning) {
    Note("a");
    Note("b");
    bus.Fire(BalanceSignal{5});
    EXPECT_THAT(calls, ElementsAre("a5", "b5"));
}

TEST_F(DiSignalBus, UnsubscribedHandlerIsNoLongerCalled) {
    const SubscriptionId a = Note("a");
    Note("b");
    {
        // The Subscription ends with the block, so the second Fire no longer reaches this handler.
        Subscription scoped =
            bus.Listen<BalanceSignal>([this](const BalanceSignal&) { calls.push_back("scoped"); });
        bus.Fire(BalanceSignal{1});
    }
    bus.Unsubscribe<BalanceSignal>(a);
    bus.Unsubscribe<BalanceSignal>(a);  // twice is harmless
    bus.Fire(BalanceSignal{2});
    EXPECT_THAT(calls, ElementsAre("a1", "b1", "scoped", "b2"));
}

TEST_F(DiSignalBus, SubscribingAndUnsubscribingDuringDeliveryKeepsItWhole) {
    // The ids are captured by reference because they are known only after the handler has been
    // subscribed.
    SubscriptionId later = 0;
    SubscriptionId self = 0;
    self = bus.Subscribe<BalanceSignal>([&](const BalanceSignal&) {
        calls.push_back("first");
        bus.Unsubscribe<BalanceSignal>(self);
        bus.Unsubscribe<BalanceSignal>(later);  // its turn has not come yet
        Note("new");                            // waits for the next Fire
    });
    Note("kept");
    later = Note("removed");
    bus.Fire(BalanceSignal{1});
    // In the first round the removed handler is skipped and the new one not yet called. The second
    // round has lost the first handler and gained the new one.
    EXPECT_THAT(calls, ElementsAre("first", "kept1"));
    calls.clear();
    bus.Fire(BalanceSignal{2});
    EXPECT_THAT(calls, ElementsAre("kept2", "new2"));
}

TEST_F(DiSignalBus, HandlerExceptionReachesTheFirer) {
    bus.Subscribe<BalanceSignal>(
        [](const BalanceSignal&) { throw std::runtime_error("handler failed"); });
    Note("after");
    EXPECT_THROW(bus.Fire(BalanceSignal{1}), std::runtime_error);
    // The exception ends the delivery, so the handler subscribed after the throwing one is not
    // called.
    EXPECT_TRUE(calls.empty());
}

TEST_F(DiSignalBus, UndeclaredSignalThrowsNamingIt) {
    try {
        bus.Fire(UndeclaredSignal{});
        FAIL() << "no exception";
    } catch (const InvalidOperation& e) {
        EXPECT_THAT(e.what(), HasSubstr("UndeclaredSignal"));
    }
    // Subscribing to an undeclared signal is refused just like firing it.
    EXPECT_THROW(bus.Subscribe<UndeclaredSignal>([](const UndeclaredSignal&) {}), InvalidOperation);
}

TEST(DiSubscription, OutlivingItsBusIsSafe) {
    // Declared outside the block, so it is destroyed when its bus is long gone; by then it must
    // report itself inactive.
    Subscription kept;
    {
        SignalBus bus;
        bus.DeclareSignal<BalanceSignal>();
        kept = bus.Listen<BalanceSignal>([](const BalanceSignal&) {});
        EXPECT_TRUE(kept.active());
    }
    EXPECT_FALSE(kept.active());
}

}  // namespace
}  // namespace engine
