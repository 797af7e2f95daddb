/*
 * Finds the ScrollRect beside it in Awake, then in Update undoes the lock set by a swipe in the
 * frame the primary pointer goes up.
 */
#include "game/menu/items_ui/scroll_controller.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/scroll_rect.hpp"

namespace game {

void ScrollController::Awake() {
    _scroll = gameObject().GetComponent<engine::ScrollRect>();
}

void ScrollController::Update() {
    engine::ScrollRect* scroll = _scroll.get();
    if (scroll != nullptr && !scroll->scrollEnabled() && runtime().input().primaryUp) {
        scroll->SetScrollEnabled(true);
    }
}

}  // namespace game
