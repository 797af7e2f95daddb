/*
 * Keeps the open menus in a list from bottom to top and decides which of them show and in what
 * sorting order. OpenMenu places a menu and hides those it covers; the two closing methods take
 * menus away and then let ReShow bring covered ones back. Menus marked AlwaysKeepOnTop stay
 * together at the end of the list. Entries can become empty when a menu is destroyed elsewhere, so
 * opening and closing start with Prune, and the code after it follows the references without
 * checking.
 */
#include "game/menu/menu_manager.hpp"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/di/type_name.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/menu/menus/menu_base.hpp"

namespace game {

namespace {

std::string TypeNameOf(const MenuBase& menu) {
    return engine::DemangledName(typeid(menu));
}

// Takes a menu away: destroyed (and forgotten by its type) or only hidden.
void Remove(MenuBase& menu) {
    // Does not touch the list: the callers must erase a menu that will be destroyed before they
    // come here.
    if (menu.DestroyWhenClosed) {
        menu.MarkClosedForGood();
        menu.scene().Destroy(menu.gameObject());
    } else {
        menu.gameObject().SetActive(false);
    }
}

}  // namespace

void MenuManager::Prune() {
    menuLinkedList.remove_if([](const engine::Ref<MenuBase>& m) { return !m; });
}

MenuManager::Stack::iterator MenuManager::Find(const MenuBase& instance) {
    return std::find_if(menuLinkedList.begin(), menuLinkedList.end(),
                        [&](const engine::Ref<MenuBase>& m) { return m.get() == &instance; });
}

bool MenuManager::Contains(const MenuBase& instance) const {
    return std::any_of(menuLinkedList.begin(), menuLinkedList.end(),
                       [&](const engine::Ref<MenuBase>& m) { return m.get() == &instance; });
}

std::vector<MenuBase*> MenuManager::Menus() const {
    std::vector<MenuBase*> out;
    for (const auto& m : menuLinkedList) {
        if (MenuBase* menu = m.get()) {
            out.push_back(menu);
        }
    }
    return out;
}

void MenuManager::OpenMenu(MenuBase& instance) {
    Prune();
    // Keeps a menu in the list at most once; opening a listed one changes nothing.
    if (Contains(instance)) {
        return;
    }
    if (menuLinkedList.empty()) {
        instance.SetSortingOrder(0);
        menuLinkedList.emplace_back(instance);
        return;
    }
    if (instance.DisableMenusUnderneath) {
        // Goes down from the top and stops at the first menu that itself disables those
        // underneath, since it has already dealt with the ones below it. An always-on-top menu is
        // not hidden, but it can end the walk too.
        for (auto it = menuLinkedList.rbegin(); it != menuLinkedList.rend(); ++it) {
            MenuBase& menu = **it;
            if (!menu.AlwaysKeepOnTop) {
                menu.gameObject().SetActive(false);
            }
            if (menu.DisableMenusUnderneath) {
                break;
            }
        }
    }
    if (instance.AlwaysKeepOnTop) {
        instance.SetSortingOrder(menuLinkedList.back()->sortingOrder() + 1);
        menuLinkedList.emplace_back(instance);
        return;
    }
    // Directly above the highest ordinary menu, below the always-on-top ones.
    auto above = menuLinkedList.end();
    // With ordinary menus at orders 0 and 1 and an always-on-top one at 2, this stops just before
    // the last. The new menu takes order 2 and the last one is raised to 3.
    while (above != menuLinkedList.begin() && std::prev(above)->get()->AlwaysKeepOnTop) {
        --above;
    }
    if (above == menuLinkedList.begin()) {
        // Only always-on-top menus are open, so the new one goes to the very bottom.
        instance.SetSortingOrder(0);
    } else {
        instance.SetSortingOrder(std::prev(above)->get()->sortingOrder() + 1);
    }
    auto placed = menuLinkedList.insert(above, engine::Ref<MenuBase>(instance));
    // Without this the new menu could share its order with the one directly above it.
    for (auto it = std::next(placed); it != menuLinkedList.end(); ++it) {
        it->get()->SetSortingOrder(std::prev(it)->get()->sortingOrder() + 1);
    }
}

// Shows ordinary menus from the highest down, ending with the first that disables those
// underneath. The always-on-top ones at the end are passed over, as OpenMenu never hides them.
void MenuManager::ReShow(bool onlyDestroyWhenClosed) {
    auto it = menuLinkedList.end();
    while (it != menuLinkedList.begin() && std::prev(it)->get()->AlwaysKeepOnTop) {
        --it;
    }
    while (it != menuLinkedList.begin()) {
        --it;
        MenuBase& menu = **it;
        if (onlyDestroyWhenClosed && !menu.DestroyWhenClosed) {
            continue;  // a menu kept hidden on the stack neither shows nor ends the walk
        }
        menu.gameObject().SetActive(true);
        if (menu.DisableMenusUnderneath) {
            break;
        }
    }
}

void MenuManager::CloseMenu(MenuBase& instance) {
    Prune();
    if (menuLinkedList.empty()) {
        engine::Log::Error(TypeNameOf(instance) +
                           " cannot be closed because menu linked list is empty");
        return;
    }
    const auto it = Find(instance);
    if (it == menuLinkedList.end()) {
        engine::Log::Error(TypeNameOf(instance) +
                           " cannot be closed because it is not in the linked list");
        return;
    }
    // A menu that is only hidden keeps its place in the list, which is why ReShow is told below to
    // skip menus of that sort; otherwise it would show this one again at once.
    if (instance.DestroyWhenClosed) {
        menuLinkedList.erase(it);
    }
    Remove(instance);
    ReShow(true);
    engine::Log::Info("Menu Closed: " + instance.gameObject().name());
}

void MenuManager::CloseMenuUntil(MenuBase& instance, bool shouldCloseAlwaysOnTopMenu) {
    Prune();
    const auto target = Find(instance);
    if (target == menuLinkedList.end()) {
        engine::Log::Error(TypeNameOf(instance) + " not found in the list");
        return;
    }
    // Works from the top down and leaves the target itself open: with four menus and the second as
    // target, the fourth goes first, then the third.
    for (auto it = std::prev(menuLinkedList.end()); it != target;) {
        MenuBase& menu = **it;
        // Taken before the erase, which makes it invalid. Iterators to other elements of a linked
        // list stay valid, target included.
        auto below = std::prev(it);
        if (shouldCloseAlwaysOnTopMenu || !menu.AlwaysKeepOnTop) {
            engine::Log::Info("Menu to Close : " + menu.gameObject().name());
            if (menu.DestroyWhenClosed) {
                menuLinkedList.erase(it);
            }
            Remove(menu);
        }
        it = below;
    }
    // With false, menus that are merely hidden on closing can be shown again as well.
    ReShow(false);
}

void MenuManager::MenuEnabled(MenuBase& instance) {
    if (instance.AlwaysKeepOnTop) {
        return;
    }
    // Runs over a copy, so a handler may subscribe or unsubscribe during the round. Such a change
    // takes effect from the next round, and a handler just removed may still be called in this
    // one.
    const auto round = onMenuEnabled_;
    for (const auto& [id, handler] : round) {
        handler(instance);
    }
}

std::size_t MenuManager::SubscribeMenuEnabled(Handler handler) {
    // Ids only count up, so a stale id does not remove a later subscriber.
    const std::size_t id = nextHandlerId_++;
    onMenuEnabled_.emplace_back(id, std::move(handler));
    return id;
}

void MenuManager::UnsubscribeMenuEnabled(std::size_t id) {
    std::erase_if(onMenuEnabled_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace game
