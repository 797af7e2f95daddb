/*
 * Checks how the dependency container makes, shares, restricts and tears down the objects bound to
 * it. Small services write their construction, hooks and destruction into one global journal, and
 * the tests compare it with the expected order. The journal and the static members of the test
 * types outlive a single test, so a test that relies on them sets them first. Later tests cover
 * values restricted to one consumer and factories, whose Create runs a method or a custom class.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/container.hpp"
#include "engine/log/log.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::string> journal;

class IStore {
  public:
    virtual ~IStore() = default;
    virtual int Value() const = 0;
};

class Store : public IStore {
  public:
    Store() { ++made; }
    int Value() const override { return 7; }
    // Other tests make a Store too, so the test that reads this count resets it before binding.
    static inline int made = 0;
};

TEST(DiContainer, SingleIsMadeOnceOnFirstUseAndSharedUnderEveryBoundType) {
    Store::made = 0;
    Container container;
    container.BindSingle<Store, IStore>();
    EXPECT_EQ(Store::made, 0);

    Store& first = container.Resolve<Store>();
    Store& second = container.Resolve<Store>();
    IStore& asInterface = container.Resolve<IStore>();
    EXPECT_EQ(&first, &second);
    // The cast brings both addresses to the same type; equal addresses mean the interface leads to
    // the one shared Store, not to a second object.
    EXPECT_EQ(&asInterface, static_cast<IStore*>(&first));
    EXPECT_EQ(Store::made, 1);
}

class PieceManager {
  public:
    virtual ~PieceManager() = default;
};
class HelperManager : public PieceManager {};

TEST(DiContainer, TwoBindingsOfOneClassFamilyAreSeparateInstances) {
    Container container;
    container.BindSingle<PieceManager>();
    container.BindSingle<HelperManager>();
    // Binding the derived class must not also answer for its base: then PieceManager would have
    // two candidates and Resolve would throw, as it does for a type bound twice.
    EXPECT_NE(static_cast<PieceManager*>(&container.Resolve<HelperManager>()),
              &container.Resolve<PieceManager>());
}

TEST(DiContainer, BoundInstanceIsTheObjectItselfAndNotOwned) {
    std::string settings = "flags";
    {
        Container container;
        container.BindInstance(settings);
        EXPECT_EQ(&container.Resolve<std::string>(), &settings);
    }
    // The string lives on the stack and is still intact after the container is gone; a container
    // that owned it would have destroyed it.
    EXPECT_EQ(settings, "flags");
}

class UnboundThing {};

TEST(DiContainer, UnboundTypeThrowsNamingItAndTryResolveGivesNull) {
    Container container;
    EXPECT_EQ(container.TryResolve<UnboundThing>(), nullptr);
    try {
        container.Resolve<UnboundThing>();
        FAIL() << "no exception";
    } catch (const InvalidOperation& e) {
        EXPECT_THAT(e.what(), HasSubstr("UnboundThing"));
    }
}

TEST(DiContainer, TypeBoundTwiceIsAmbiguous) {
    Container container;
    container.BindSingle<Store, IStore>();
    // The first binding already answers for IStore, so this one adds a second candidate. The clash
    // shows when IStore is resolved, while Store still has a single binding and resolves.
    container.BindSingle<IStore>([](Container&) { return std::make_unique<Store>(); });
    EXPECT_THROW(container.Resolve<IStore>(), InvalidOperation);
    EXPECT_NO_THROW(container.Resolve<Store>());
}

// Hen and Egg each resolve the other in their constructor, so neither can ever be finished first.
struct Egg;
struct Hen {
    explicit Hen(Container& c) : egg(c.Resolve<Egg>()) {}
    Egg& egg;
};
struct Egg {
    explicit Egg(Container& c) : hen(c.Resolve<Hen>()) {}
    Hen& hen;
};

TEST(DiContainer, DependencyCycleThrowsNamingTheChain) {
    Container container;
    container.BindSingle<Hen>();
    container.BindSingle<Egg>();
    try {
        container.Resolve<Hen>();
        FAIL() << "no exception";
    } catch (const InvalidOperation& e) {
        // Resolving Hen starts Hen, which asks for Egg, which asks for Hen again; both must appear
        // in the message with an arrow after them.
        EXPECT_THAT(e.what(), HasSubstr("Hen -> "));
        EXPECT_THAT(e.what(), HasSubstr("Egg -> "));
    }
}

// A service that notes its hooks in the journal.
template <int N>
struct Hooked : IInitializable, IDisposable {
    Hooked() { journal.push_back("make" + std::to_string(N)); }
    ~Hooked() override { journal.push_back("~" + std::to_string(N)); }
    void Initialize() override {
        // Noted before the throw, so a failing hook still leaves its entry in the journal.
        journal.push_back("init" + std::to_string(N));
        if (N == failing) {
            throw std::runtime_error("hook failed");
        }
    }
    void Dispose() override { journal.push_back("dispose" + std::to_string(N)); }
    // Each N has its own copy, so setting it in Hooked<2> leaves the other services alone. The
    // default 0 matches none of the numbers used here.
    static inline int failing = 0;
};
struct Plain {
    Plain() { journal.push_back("makePlain"); }
};
// Bound before what it needs, so it is made after it.
struct NeedsThree : IInitializable {
    // Resolving here makes Hooked<3> on the spot, although it is bound later.
    explicit NeedsThree(Container& c) : three(c.Resolve<Hooked<3>>()) {
        journal.push_back("makeNeedsThree");
    }
    void Initialize() override { journal.push_back("initNeedsThree"); }
    Hooked<3>& three;
};

TEST(DiContainer, InitializeMakesEverythingThenRunsHooksOnceInBindingOrder) {
    journal.clear();
    {
        Container container;
        container.BindSingle<Hooked<1>>();
        container.BindSingle<Plain>();
        container.BindSingle<NeedsThree>();
        container.BindSingle<Hooked<3>>();
        container.Initialize();
        // The second call must add nothing to the journal.
        container.Initialize();
        // NeedsThree is bound third and pulls in Hooked<3>, so make3 comes before makeNeedsThree.
        // The hooks keep to the binding order instead, so initNeedsThree comes before init3.
        EXPECT_THAT(journal, ElementsAre("make1", "makePlain", "make3", "makeNeedsThree", "init1",
                                         "initNeedsThree", "init3"));
        // Cleared inside the block, so that what follows is written by the container's destructor
        // alone. Plain and NeedsThree note nothing when they go.
        journal.clear();
    }
    // Disposal in reverse binding order, then destruction in reverse order of making.
    EXPECT_THAT(journal, ElementsAre("dispose3", "dispose1", "~3", "~1"));
}

TEST(DiContainer, FailingInitializeHookIsLoggedAndTheOthersStillRun) {
    journal.clear();
    Hooked<2>::failing = 2;
    Container container;
    container.BindSingle<Hooked<1>>();
    container.BindSingle<Hooked<2>>();
    container.BindSingle<Hooked<3>>();
    container.Initialize();
    // init3 after init2 shows that the exception from the second hook did not stop the third.
    EXPECT_THAT(journal, ElementsAre("make1", "make2", "make3", "init1", "init2", "init3"));
    EXPECT_TRUE(Log::Contains("hook failed"));
    // The static value would otherwise make Hooked<2> fail in tests that run later.
    Hooked<2>::failing = 0;
}

TEST(DiContainer, DisposedContainerRefusesUse) {
    Container container;
    container.BindSingle<Plain>();
    // The binding was valid and never used, so the throw below comes from the disposal.
    container.Dispose();
    EXPECT_THROW(container.Resolve<Plain>(), InvalidOperation);
}

struct StartMenuMaker {};
struct GameMenuMaker {};
struct Someone {};

TEST(DiContainer, ConsumerRestrictedValueGoesOnlyToItsConsumer) {
    Container container;
    container.BindFor<StartMenuMaker, std::string>("start");
    container.BindFor<GameMenuMaker, std::string>("game");
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((container.ResolveFor<StartMenuMaker, std::string>()), "start");
    EXPECT_EQ((container.ResolveFor<GameMenuMaker, std::string>()), "game");
    // A restricted value serves neither a plain Resolve nor another consumer.
    EXPECT_THROW(container.Resolve<std::string>(), InvalidOperation);
    EXPECT_THROW((container.ResolveFor<Someone, std::string>()), InvalidOperation);

    std::string everyone = "everyone";
    container.BindInstance(everyone);
    // Someone has no value of its own and falls back to the unrestricted one, while StartMenuMaker
    // still gets its restricted value.
    EXPECT_EQ((container.ResolveFor<Someone, std::string>()), "everyone");
    EXPECT_EQ((container.ResolveFor<StartMenuMaker, std::string>()), "start");
}

// The first template argument is what Create returns, the others are its parameters.
class LabelFactory : public Factory<std::string, std::string, int> {
  public:
    using Base::Base;
};

TEST(DiContainer, FactoryCreateCallsItsMethodWithTheContainerAndParameters) {
    Container container;
    Container* seen = nullptr;
    container.BindFactory<LabelFactory>([&seen](Container& c, std::string name, int number) {
        seen = &c;
        return name + "_" + std::to_string(number);
    });
    LabelFactory& factory = container.Resolve<LabelFactory>();
    // The factory itself is a shared single object, like other bindings.
    EXPECT_EQ(&factory, &container.Resolve<LabelFactory>());
    EXPECT_EQ(factory.Create("Obj", 3), "Obj_3");
    EXPECT_EQ(seen, &container);
}

// A custom factory given its own template.
class TitleMaker {
  public:
    // Asks as the consumer TitleMaker, so it receives the value bound for it by BindFor.
    explicit TitleMaker(Container& c) : title_(c.ResolveFor<TitleMaker, std::string>()) {}
    std::string Create() { return title_ + std::to_string(++count_); }

  private:
    std::string title_;
    // Counts across calls: menu1 followed by menu2 requires that one TitleMaker serves both calls
    // of Create.
    int count_ = 0;
};
class TitleFactory : public Factory<std::string> {
  public:
    using Base::Base;
};

TEST(DiContainer, FactoryServedByCustomFactoryClass) {
    Container container;
    container.BindFor<TitleMaker, std::string>("menu");
    container.BindFactoryTo<TitleFactory, TitleMaker>();
    TitleFactory& factory = container.Resolve<TitleFactory>();
    EXPECT_EQ(factory.Create(), "menu1");
    EXPECT_EQ(factory.Create(), "menu2");
}

}  // namespace
}  // namespace engine
