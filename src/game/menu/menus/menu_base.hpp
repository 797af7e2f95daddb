#pragma once

#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Canvas;
}

namespace game {

class MenuManager;

// Root component of a full-screen menu. The three flags are set on each menu template.
// (Menu<T> is the typed menu every concrete menu derives from.)
class MenuBase : public engine::Component, public engine::IInjectable {
  public:
    // Closing destroys the menu and takes it off the stack; false only hides it.
    bool DestroyWhenClosed = true;
    // Opening hides the menus beneath; also where hiding and re-showing stop.
    bool DisableMenusUnderneath = true;
    // Stays above every other menu, never hidden by menus opened over it.
    bool AlwaysKeepOnTop = false;

    virtual void OnBackPressed() = 0;
    virtual void OnMenuEnabled(MenuBase& instance) = 0;

    // The drawing order of the canvas on the menu's root (0 without a canvas).
    int sortingOrder() const;
    void SetSortingOrder(int order);
    engine::Canvas* canvas() const;

    // Queued for destruction by the menu stack; gone for every purpose from then on.
    bool closedForGood() const { return closedForGood_; }
    void MarkClosedForGood() { closedForGood_ = true; }

  private:
    bool closedForGood_ = false;
};

}  // namespace game
