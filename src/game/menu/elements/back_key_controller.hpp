#pragma once

#include <string>

#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"

namespace game {

class MenuManager;

// Escape, and a phone's back key: closes the dialog on top as its "no" would (the options
// dialog as its close button does); with no dialog open it asks to leave the level on the
// play screen, goes back to the title from the package panel, and asks to quit on the title.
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
