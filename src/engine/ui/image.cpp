/*
 * Appends one draw command for an image: a plain rectangle without a sprite name, otherwise a
 * sprite centred in the rect, and none when the combined tint is fully transparent.
 */
#include "engine/ui/image.hpp"

#include "engine/ui/ui_system.hpp"

namespace engine {

void Image::AppendDraw(DrawList& list, Rect rect, float /*scale*/, const UiSystem& ui) const {
    const Color state = stateTint();
    const Color tint{color.r * state.r, color.g * state.g, color.b * state.b, color.a * state.a};
    if (tint.a <= 0.0f) {
        return;
    }
    if (sprite.empty()) {
        list.commands.emplace_back(DrawRect{rect, tint});
        return;
    }
    Vec2 drawn{rect.w, rect.h};
    if (preserveAspect && rect.h > 0.0f) {
        const float a = aspect > 0.0f ? aspect : ui.PictureAspect(sprite);
        if (a > 0.0f) {
            // In a 200 x 100 rect, aspect 1 is limited by the height and gives 100 x 100; aspect 4
            // is limited by the width and gives 200 x 50.
            drawn = (rect.w / rect.h > a) ? Vec2{rect.h * a, rect.h} : Vec2{rect.w, rect.w / a};
        }
    }
    list.commands.emplace_back(DrawSprite{sprite, rect.Center(), drawn, 0.0f, tint});
}

}  // namespace engine
