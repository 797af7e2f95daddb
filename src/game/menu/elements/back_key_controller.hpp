#pragma once

#include <string>

#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"

namespace game {

class MenuManager;

// Escape, and a phone's back key (in the browser, the back gesture): closes the dialog on top
// as its "no" would (the options dialog as its close button does); with no dialog open it
// asks to leave the level on the play screen, goes back from a package's level grid and to
// the title from the package panel, and on the title asks to quit, or, where there is nothing
// to quit to (a browser page), leaves at once.
class BackKeyController : public engine::Component, public engine::IInjectable {
  public:
    void Inject(engine::Container& container) override;
    void Update() override;

    // Whether a key name (as the input reports it) is the back key.
    static bool IsBackKey(const std::string& key);

  private:
    void Back();

    MenuManager* _menuManager = nullptr;
    engine::Container* _container = nullptr;
};

}  // namespace game
