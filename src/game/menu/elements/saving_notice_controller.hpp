#pragma once

#include <optional>

#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"
#include "game/menu/dialog/dialog_manager.hpp"

namespace engine {
class PreferenceStore;
}

namespace game {

// Tells the player, once, that progress is not being saved (a full disk, a read-only or
// unreadable data folder, local storage that is full), and later that saving works again.
// The store keeps trying at every change; this only shows its news, over whatever menu is
// open, when one is.
class SavingNoticeController : public engine::Component, public engine::IInjectable {
  public:
    void Inject(engine::Container& container) override;
    void Update() override;

  private:
    engine::PreferenceStore* prefs_ = nullptr;
    std::optional<DialogManager> dialogs_;
};

}  // namespace game
