/*
 * Turns scrolling back on when the pointer is released and keeps the end marks up to date every
 * frame. Awake looks up the scroll view on the same object; without one, Update and ToStart do
 * nothing. ToStart only moves the view, and the marks follow at the next Update.
 */
#include "game/menu/items_ui/scroll_controller.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/scroll_rect.hpp"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& mark, bool shown) {
    if (engine::GameObject* o = mark.get(); o != nullptr && o->activeSelf() != shown) {
        o->SetActive(shown);
    }
}

}  // namespace

void ScrollController::Awake() {
    _scroll = gameObject().GetComponent<engine::ScrollRect>();
}

void ScrollController::Update() {
    engine::ScrollRect* scroll = _scroll.get();
    if (scroll == nullptr) {
        return;
    }
    if (!scroll->scrollEnabled() && runtime().input().primaryUp) {
        scroll->SetScrollEnabled(true);
    }
    const bool vertical = scroll->vertical;
    // The pair for the other axis is switched off, so no mark stays behind if the axis changes.
    Show(moreBefore, !vertical && scroll->MoreBefore());
    Show(moreAfter, !vertical && scroll->MoreAfter());
    Show(moreAbove, vertical && scroll->MoreBefore());
    Show(moreBelow, vertical && scroll->MoreAfter());
}

void ScrollController::ToStart() {
    if (engine::ScrollRect* scroll = _scroll.get()) {
        scroll->SetNormalizedPosition(0.0f);
    }
}

}  // namespace game
