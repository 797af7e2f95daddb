#include "game/menu/menus/start_option_menu.hpp"

#include <optional>

#include "engine/anim/animator.hpp"
#include "engine/di/container.hpp"
#include "engine/ui/button.hpp"
#include "game/menu/dialog/dialog_manager.hpp"

namespace game {

void StartOptionMenu::Inject(engine::Container& container) {
    StartMenu::Inject(container);
    _dialogManager.emplace(container);
}

void StartOptionMenu::Awake() {
    StartMenu::Awake();
    if (engine::Button* b = startBtn.get()) {
        b->AddListener([this] { Change(); });
    }
    if (engine::Button* b = backBtn.get()) {
        b->AddListener([this] { Change(); });
    }
    if (engine::Button* b = optionBtn.get()) {
        b->AddListener([this] {
            if (_dialogManager) {
                (*_dialogManager)->OpenOptionDialog();
            }
        });
    }
    if (engine::Button* b = exitGameBtn.get()) {
        b->AddListener([this] {
            if (_dialogManager) {
                (*_dialogManager)->QuitDialog();
            }
        });
    }
}

void StartOptionMenu::Change() {
    if (engine::Animator* a = panelAnimator.get()) {
        a->SetTrigger(kChangeTrigger);
    }
}

}  // namespace game
