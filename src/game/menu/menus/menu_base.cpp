/*
 * Looks the canvas up on the menu's own game object at each call instead of caching it; without
 * one, setting the order does nothing.
 */
#include "game/menu/menus/menu_base.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"

namespace game {

engine::Canvas* MenuBase::canvas() const {
    return gameObject().GetComponent<engine::Canvas>();
}

int MenuBase::sortingOrder() const {
    const engine::Canvas* c = canvas();
    return c == nullptr ? 0 : c->sortingOrder;
}

void MenuBase::SetSortingOrder(int order) {
    if (engine::Canvas* c = canvas()) {
        c->sortingOrder = order;
    }
}

}  // namespace game
