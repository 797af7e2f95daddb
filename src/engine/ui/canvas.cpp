/*
 * Works out a canvas's place in the drawing order and its scale from reference to screen pixels.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

bool Canvas::Landscape(Vec2 screen) const {
    return landscapeReference.x > 0.0f && landscapeReference.y > 0.0f && screen.x > screen.y;
}

int Canvas::DrawOrder() const {
    int order = sortingOrder;
    for (const GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
        if (const auto* outer = o->GetComponent<Canvas>()) {
            order += outer->sortingOrder;
        }
    }
    return order;
}

float Canvas::ScaleFor(Vec2 screen) const {
    if (Landscape(screen)) {
        // The smaller ratio keeps the whole reference size on screen: 2400 x 1200 on 2000 x 900
        // gives min(0.83, 0.75) = 0.75.
        return std::min(screen.x / landscapeReference.x, screen.y / landscapeReference.y);
    }
    return Widget::ScaleFor(screen);
}

}  // namespace engine
