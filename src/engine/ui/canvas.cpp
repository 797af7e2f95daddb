#include "engine/ui/canvas.hpp"

#include <algorithm>

#include "engine/ui/widget.hpp"

namespace engine {

bool Canvas::Landscape(Vec2 screen) const {
    return landscapeReference.x > 0.0f && landscapeReference.y > 0.0f && screen.x > screen.y;
}

float Canvas::ScaleFor(Vec2 screen) const {
    if (Landscape(screen)) {
        return std::min(screen.x / landscapeReference.x, screen.y / landscapeReference.y);
    }
    return Widget::ScaleFor(screen);
}

}  // namespace engine
