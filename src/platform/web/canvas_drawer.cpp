#include "platform/web/canvas_drawer.hpp"

#include <variant>

#include "platform/web/page_bridge.hpp"

namespace platform {
namespace {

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
    for (const auto& command : frame.commands) {
        std::visit(Send{}, command);
    }
    tracklay_draw_end();
}

}  // namespace platform
