#pragma once

#include <optional>

#include "engine/di/lazy.hpp"
#include "engine/scene/ref.hpp"
#include "game/menu/menus/start_menu.hpp"

namespace engine {
class Button;
}

namespace game {

class DialogManager;

// The player's title screen: start switches to the package panel and back returns (both
// through the animator's trigger "change"), options opens the options dialog, quit asks first.
class StartOptionMenu : public StartMenu {
  public:
    static constexpr const char* kChangeTrigger = "change";

    engine::Ref<engine::Button> startBtn;
    engine::Ref<engine::Button> optionBtn;
    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::Button> exitGameBtn;
    // Switches the panels on "change" (the menu's own animator slides it in and out).
    engine::Ref<engine::Animator> panelAnimator;

    void Inject(engine::Container& container) override;
    void Awake() override;

  private:
    void Change();

    std::optional<engine::Lazy<DialogManager>> _dialogManager;
};

}  // namespace game
