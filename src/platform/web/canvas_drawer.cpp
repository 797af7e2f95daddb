/*
 * Replays a draw list as a sequence of calls to the page: begin with the size and clear colour,
 * the commands in list order, then end. Clip changes are sent between commands, ahead of the first
 * command they apply to.
 */
#include "platform/web/canvas_drawer.hpp"

#include <optional>
#include <variant>

#include "platform/web/page_bridge.hpp"

namespace platform {
namespace {

// Visitor with one overload for each kind of command; std::visit does not compile if a kind has no
// overload that accepts it.
struct Send {
    void operator()(const engine::DrawSprite& s) const {
        tracklay_draw_sprite(s.picture.c_str(), s.center.x, s.center.y, s.size.x, s.size.y,
                             s.rotation, s.tint.r, s.tint.g, s.tint.b, s.tint.a);
    }
    void operator()(const engine::DrawText& t) const {
        tracklay_draw_text(t.text.c_str(), t.anchor.x, t.anchor.y, t.pivot.x, t.pivot.y, t.fontPx,
                           static_cast<int>(t.align), t.wrapWidth, t.color.r, t.color.g, t.color.b,
                           t.color.a);
    }
    void operator()(const engine::DrawLine& l) const {
        tracklay_draw_line(l.from.x, l.from.y, l.to.x, l.to.y, l.width, l.color.r, l.color.g,
                           l.color.b, l.color.a);
    }
    void operator()(const engine::DrawRect& r) const {
        tracklay_draw_rect(r.rect.x, r.rect.y, r.rect.w, r.rect.h, r.color.r, r.color.g, r.color.b,
                           r.color.a);
    }
};

}  // namespace

void DrawOnCanvas(const engine::DrawList& frame) {
    tracklay_draw_begin(frame.width, frame.height, frame.clear.r, frame.clear.g, frame.clear.b,
                        frame.clear.a);
    // The page is told of a clip only where it changes: commands of one scroll view come
    // together.
    std::optional<engine::Rect> clip;
    for (const auto& command : frame.commands) {
        // Commands clipped as none, A, A, B cause two calls here, for A and for B. Going from a
        // clip back to none also counts as a change and sends on = 0.
        if (const std::optional<engine::Rect>& own = engine::ClipOf(command); own != clip) {
            clip = own;
            tracklay_draw_clip(clip ? 1 : 0, clip ? clip->x : 0.0f, clip ? clip->y : 0.0f,
                               clip ? clip->w : 0.0f, clip ? clip->h : 0.0f);
        }
        std::visit(Send{}, command);
    }
    // Switches off a clip left by the last command, so it does not outlast the list.
    if (clip) {
        tracklay_draw_clip(0, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    tracklay_draw_end();
}

}  // namespace platform
