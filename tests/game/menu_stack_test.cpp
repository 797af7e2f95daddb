/*
 * Drives the menu stack with small menus built in memory and checks their order, visibility,
 * sorting and lifetime. A menu is created through a factory, gets its flags, and joins the
 * manager's stack only when opened, so the flags have to be set between those two steps. Closing
 * is partly deferred: frames are run to let a shown menu leave the stack and to let destroyed
 * objects go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.hpp"
#include "engine/ui/canvas.hpp"
#include "game/menu/custom_menu_factory.hpp"
#include "game/menu/menu_manager.hpp"
#include "game/menu/menus/game_menu.hpp"
#include "game/menu/menus/menu.hpp"
#include "game/menu/menus/start_menu.hpp"
#include "menu_test_rig.hpp"

namespace {

// Plain menus of three types, flags chosen per test.
template <int N>
class TestMenu : public game::Menu<TestMenu<N>> {};
using MenuA = TestMenu<0>;
using MenuB = TestMenu<1>;
using MenuC = TestMenu<2>;

// The name is captured by value, so the template can outlive the string passed in. Objects made
// through the factory are then found under that name with "(Clone)" added.
template <class M>
engine::ObjectTemplate PlainMenu(const std::string& name) {
    return [name](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject(name, parent);
        root.AddComponent<engine::Canvas>();
        root.AddComponent<M>();
        return root;
    };
}

class MenuStackTest : public ::testing::Test {
  protected:
    // The factory is a local and is gone on return, while the menu stays in the scene. The
    // reference is good until the menu is destroyed.
    template <class M>
    M& Make(const std::string& name, bool disableUnderneath = true, bool onTop = false,
            bool destroyWhenClosed = true) {
        game::CustomMenuFactory<M> factory(rig.container, PlainMenu<M>(name));
        M& menu = factory.Create();
        menu.DisableMenusUnderneath = disableUnderneath;
        menu.AlwaysKeepOnTop = onTop;
        menu.DestroyWhenClosed = destroyWhenClosed;
        return menu;
    }
    game::MenuManager& manager() { return rig.container.Resolve<game::MenuManager>(); }
    static bool Shown(const game::MenuBase& m) { return m.gameObject().activeSelf(); }

    menu_test::MenuRig rig;
};

TEST_F(MenuStackTest, OpeningHidesTheMenuBeneathAndClosingShowsItAgain) {
    MenuA& a = Make<MenuA>("A");
    a.Open();
    MenuB& b = Make<MenuB>("B");
    b.Open();
    // The sorting order is the position in the stack, counted from 0 at the bottom.
    EXPECT_EQ(a.sortingOrder(), 0);
    EXPECT_EQ(b.sortingOrder(), 1);
    EXPECT_FALSE(Shown(a));
    EXPECT_TRUE(Shown(b));

    b.Close();  // shown: it leaves the stack after its one-frame animation
    EXPECT_TRUE(manager().Contains(b));
    rig.Frames(2);
    EXPECT_FALSE(manager().Contains(b));
    EXPECT_TRUE(Shown(a));
    EXPECT_EQ(MenuB::Instance(), nullptr);
    EXPECT_TRUE(engine::Log::History().back().starts_with("Menu Closed: B(Clone)"));
    // The menu has already left the stack and Instance() is already null, but its object gets one
    // more frame before it is looked up.
    rig.Frames(1);
    EXPECT_EQ(rig.scene().Find("B(Clone)"), nullptr);
}

TEST_F(MenuStackTest, AnOrdinaryMenuGoesBelowAnAlwaysOnTopOne) {
    struct Case {
        bool topHidesUnderneath;
        bool bottomStaysShown;
    };
    // What decides about A is the flag of the top menu, not that of C slipped in between. If B
    // hides what is beneath, C leaves A as it was, still shown; if B does not, C's own flag takes
    // effect and A is hidden.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        MenuA& a = Make<MenuA>("A");
        a.Open();
        MenuB& b = Make<MenuB>("B", c.topHidesUnderneath, true);
        b.Open();
        // Opening B may have hidden A, depending on the case. Showing it by hand gives both cases
        // the same starting point.
        a.gameObject().SetActive(true);  // the stack [A shown, B on top]
        MenuC& m = Make<MenuC>("C");
        m.Open();
        EXPECT_EQ(manager().Menus(), (std::vector<game::MenuBase*>{&a, &m, &b}));
        EXPECT_EQ(a.sortingOrder(), 0);
        EXPECT_EQ(m.sortingOrder(), 1);
        EXPECT_EQ(b.sortingOrder(), 2);
        EXPECT_TRUE(Shown(b));
        EXPECT_EQ(Shown(a), c.bottomStaysShown);
        // Clear for the next case: menus hidden or not, each leaves the stack.
        for (game::MenuBase* menu : manager().Menus()) {
            manager().CloseMenu(*menu);
        }
        rig.Frames(1);
        EXPECT_TRUE(manager().Menus().empty());
    }
}

TEST_F(MenuStackTest, AMenuThatDoesNotHideUnderneathLeavesTheOthersShown) {
    MenuA& a = Make<MenuA>("A");
    a.Open();
    MenuB& b = Make<MenuB>("B", false);
    b.Open();
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(Shown(b));
}

TEST_F(MenuStackTest, ClosingAHiddenMenuIsImmediateAndCreateReturnsTheLiveMenu) {
    game::CustomMenuFactory<MenuA> factory(rig.container, PlainMenu<MenuA>("A"));
    MenuA& a = factory.Create();
    EXPECT_EQ(&factory.Create(), &a);
    a.Open();
    // B covers A, which puts A in the hidden state that makes its closing immediate.
    Make<MenuB>("B").Open();
    ASSERT_FALSE(Shown(a));
    // The plain reference dangles once the object is destroyed, so after the frame only this
    // handle is asked.
    const engine::Ref<MenuA> old(a);
    a.Close();
    EXPECT_FALSE(manager().Contains(a));
    EXPECT_EQ(MenuA::Instance(), nullptr);
    rig.Frames(1);
    EXPECT_FALSE(old);
    MenuA& made = factory.Create();  // a new one from the template
    EXPECT_EQ(MenuA::Instance(), &made);
}

TEST_F(MenuStackTest, MisuseIsLoggedAndIgnored) {
    // Messages left by earlier tests would otherwise satisfy the Contains checks below.
    engine::Log::ClearHistory();
    game::CustomMenuFactory<MenuA> factory(rig.container, PlainMenu<MenuA>("A"));
    MenuA& a = factory.Create();
    manager().CloseMenu(a);
    EXPECT_TRUE(engine::Log::Contains("cannot be closed because menu linked list is empty"));
    // With B open the list is no longer empty, so the same call now reaches the check for a menu
    // that is not in it.
    Make<MenuB>("B").Open();
    manager().CloseMenu(a);
    EXPECT_TRUE(engine::Log::Contains("cannot be closed because it is not in the linked list"));
    manager().CloseMenuUntil(a, false);
    EXPECT_TRUE(engine::Log::Contains("not found in the list"));
}

}  // namespace
