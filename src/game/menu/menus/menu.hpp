#pragma once

#include <cstddef>
#include <memory>

#include "engine/di/container.hpp"
#include "engine/di/factory.hpp"
#include "engine/log/log.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "game/menu/menu_manager.hpp"
#include "game/menu/menus/menu_base.hpp"

namespace game {

// A menu type with at most one live instance (T is the concrete menu class). Made by
// Factory (served by CustomMenuFactory<T>), then Open()ed onto the menu stack.
template <class T>
class Menu : public MenuBase {
  public:
    class Factory : public engine::Factory<T&> {
      public:
        using engine::Factory<T&>::Factory;
    };

    // The live menu of this type, or nullptr (none made, or closed for good).
    static T* Instance() {
        T* live = instance_.get();
        return (live == nullptr || live->closedForGood()) ? nullptr : live;
    }

    void Init(MenuManager& menuManager) {
        _menuManager = &menuManager;
        managerAlive_ = menuManager.AliveToken();
    }
    void Inject(engine::Container& container) override {
        Init(container.Resolve<MenuManager>());
        Register();
    }

    void Open() {
        Menu* instance = Instance();
        if (instance == nullptr) {
            engine::Log::Error("Instance is null, please call Factory.Create() first!");
            return;
        }
        engine::Log::Info("Openning: " + instance->gameObject().name());
        // Becoming active announces the menu before it goes on the stack.
        instance->gameObject().SetActive(true);
        if (instance->_menuManager != nullptr) {
            instance->_menuManager->OpenMenu(*instance);
        }
        instance->StartCoroutine(instance->OpenAnimation());
    }

    // Closes after the close animation when the menu is shown, at once otherwise.
    void Close() {
        Menu* instance = Instance();
        if (instance == nullptr) {
            return;
        }
        if (instance->gameObject().activeSelf()) {
            instance->StartCoroutine(instance->CloseRoutine());
        } else {
            instance->CloseNow();
        }
    }

    void OnBackPressed() override { Close(); }
    void OnMenuEnabled(MenuBase&) override {}

    // Closes every menu above instance.
    void GoToMenu(MenuBase& instance, bool shouldCloseAlwaysOnTopMenu) {
        if (_menuManager != nullptr) {
            _menuManager->CloseMenuUntil(instance, shouldCloseAlwaysOnTopMenu);
        }
    }

    void Awake() override { Register(); }
    void OnEnable() override {
        if (_menuManager != nullptr && Instance() != nullptr) {
            _menuManager->MenuEnabled(*Instance());
        }
    }
    void OnDestroy() override {
        if (_menuManager != nullptr && handlerId_ != 0 && !managerAlive_.expired()) {
            _menuManager->UnsubscribeMenuEnabled(handlerId_);
            handlerId_ = 0;
        }
        if (instance_.get() == this) {
            instance_.reset();
        }
    }

  protected:
    virtual void MenuEnabled(MenuBase&) {}
    // Each waits one frame; concrete menus animate by overriding them.
    virtual engine::Routine OpenAnimation() { co_await engine::WaitForFrames(1); }
    virtual engine::Routine CloseAnimation() { co_await engine::WaitForFrames(1); }

    MenuManager* _menuManager = nullptr;

  private:
    void Register() {
        if (registered_) {
            return;
        }
        registered_ = true;
        instance_ = engine::Ref<T>(static_cast<T*>(this));
        if (_menuManager != nullptr) {
            handlerId_ =
                _menuManager->SubscribeMenuEnabled([this](MenuBase& menu) { MenuEnabled(menu); });
        }
    }
    engine::Routine CloseRoutine() {
        co_await CloseAnimation();
        CloseNow();
    }
    void CloseNow() {
        if (_menuManager != nullptr) {
            _menuManager->CloseMenu(*this);
        }
    }

    static inline engine::Ref<T> instance_;
    std::weak_ptr<char> managerAlive_;
    std::size_t handlerId_ = 0;
    bool registered_ = false;
};

}  // namespace game
