#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "engine/scene/ref.hpp"

namespace engine {
class Container;
}

namespace game {

class MenuBase;

// The menu stack, bottom first: each menu placed gets a drawing order one above the
// menu beneath it; opening a menu hides those beneath, closing shows them again.
class MenuManager {
  public:
    using Handler = std::function<void(MenuBase&)>;

    MenuManager() = default;
    explicit MenuManager(engine::Container&) {}

    void OpenMenu(MenuBase& instance);
    void CloseMenu(MenuBase& instance);
    void CloseMenuUntil(MenuBase& instance, bool shouldCloseAlwaysOnTopMenu);
    // Announces a menu that became active to the OnMenuEnabled handlers.
    void MenuEnabled(MenuBase& instance);

    // OnMenuEnabled handlers; the id unsubscribes.
    std::size_t SubscribeMenuEnabled(Handler handler);
    void UnsubscribeMenuEnabled(std::size_t id);

    // Expires with the manager, so menus that outlive it (scene teardown) leave it alone.
    std::weak_ptr<char> AliveToken() const { return alive_; }

    // The stack, bottom first (menus already gone are left out).
    std::vector<MenuBase*> Menus() const;
    bool Contains(const MenuBase& instance) const;

  private:
    using Stack = std::list<engine::Ref<MenuBase>>;
    Stack::iterator Find(const MenuBase& instance);
    void Prune();
    void ReShow(bool onlyDestroyWhenClosed);

    Stack menuLinkedList;
    std::vector<std::pair<std::size_t, Handler>> onMenuEnabled_;
    std::size_t nextHandlerId_ = 1;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace game
