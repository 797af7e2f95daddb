/*
 * Draws a frame's command list on the page's canvas through the tracklay_ calls, repainting just
 * the changed areas when it can. Draw works out a pixel box for each command, compares commands
 * and boxes with the last frame drawn, and sends what overlaps a changed area, or the whole frame
 * when the two can't be compared. If pictures are still lacking it puts the frame off instead.
 * Boxes serve only to choose what is sent: the commands themselves go over in the frame's own
 * units. A box must not be smaller than what the page paints, or old pixels stay behind.
 */
#include "platform/web/canvas_drawer.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

#include "platform/web/page_bridge.hpp"

namespace platform {
namespace {

// Text sizes kept at most; past it they are measured again.
constexpr std::size_t kMaxTextSizes = 2048;
// Pixels around what a command draws that smoothing may still touch.
constexpr float kMargin = 2.0f;

// Rounds as the page's Math.round does (halves up), so both sides lay text out alike.
int PageRound(float value) {
    // Differs from std::round on negative halves: -2.5 gives -2 here, where std::round gives -3.
    return static_cast<int>(std::floor(value + 0.5f));
}

// The whole pixels touched by a rectangle, cut to the canvas. The corners may come in either
// order. Edges round outwards: x from 10.4 to 20.2 with margin 2 gives left 8 and right 23, a
// width of 15. What lies wholly off the canvas gives an empty box.
engine::PixelBox Cover(float x0, float y0, float x1, float y1, float margin, int outW, int outH) {
    const int left = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) - margin)));
    const int top = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) - margin)));
    const int right = std::min(outW, static_cast<int>(std::ceil(std::max(x0, x1) + margin)));
    const int bottom = std::min(outH, static_cast<int>(std::ceil(std::max(y0, y1) + margin)));
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

// One overload for each kind of command, picked by std::visit. The clip is not passed here;
// SendClip has to tell the page of it first.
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

// Measuring is a call to the page, so sizes are remembered by font size, wrap width and text. The
// two numbers come first in the key, as in "18|0|Play", so a '|' inside the text can't make two
// keys alike. A wrapPx of 0 means no wrapping.
std::pair<float, float> CanvasDrawer::TextSize(const engine::DrawText& text, int fontPx,
                                               int wrapPx) {
    std::string key = std::to_string(fontPx) + '|' + std::to_string(wrapPx) + '|' + text.text;
    if (const auto found = textSizes_.find(key); found != textSizes_.end()) {
        return found->second;
    }
    if (textSizes_.size() >= kMaxTextSizes) {
        // Drops the whole cache at once; later calls fill it again with the texts still in use.
        textSizes_.clear();
    }
    float size[2] = {0.0f, 0.0f};
    tracklay_text_size(text.text.c_str(), fontPx, wrapPx, size);
    return textSizes_.emplace(std::move(key), std::make_pair(size[0], size[1])).first->second;
}

// Gives the canvas pixels a command may touch, empty when it shows nothing. A box too large merely
// costs some drawing, while one too small leaves stale pixels.
engine::PixelBox CanvasDrawer::Box(const Mapping& map, const engine::DrawCommand& command) {
    // Each as page.js draws it.
    const auto toY = [&map](float y) { return map.height - y * map.sy; };
    engine::PixelBox box;
    if (const auto* sprite = std::get_if<engine::DrawSprite>(&command)) {
        // The sign of a size doesn't change which pixels are covered, so it is dropped.
        const float w = std::abs(sprite->size.x * map.sx);
        const float h = std::abs(sprite->size.y * map.sy);
        if (w < 0.5f || h < 0.5f || sprite->tint.a <= 0.0f) {
            return {};
        }
        const float turn = sprite->rotation * 3.14159265f / 180.0f;
        const float c = std::abs(std::cos(turn));
        const float s = std::abs(std::sin(turn));
        // Half the width and height of the upright box around the turned sprite. A 100 by 20
        // sprite turned by 90 degrees has c = 0 and s = 1, so ex is 10 and ey is 50. With absolute
        // sine and cosine the direction of the turn doesn't matter.
        const float ex = (w * c + h * s) / 2.0f;
        const float ey = (w * s + h * c) / 2.0f;
        const float cx = sprite->center.x * map.sx;
        const float cy = toY(sprite->center.y);
        box = Cover(cx - ex, cy - ey, cx + ex, cy + ey, kMargin, map.outW, map.outH);
    } else if (const auto* text = std::get_if<engine::DrawText>(&command)) {
        if (text->text.empty() || text->color.a <= 0.0f) {
            return {};
        }
        const int fontPx = std::max(1, PageRound(text->fontPx * map.sy));
        // A real wrap width that rounds to 0 is raised to 1, since 0 would mean no wrapping.
        const int wrapPx =
            text->wrapWidth > 0.0f ? std::max(1, PageRound(text->wrapWidth * map.sx)) : 0;
        const auto [w, h] = TextSize(*text, fontPx, wrapPx);
        const float left = text->anchor.x * map.sx - text->pivot.x * w;
        // The pivot's y counts from the bottom of the text: at 0 the text stands on the anchor, at
        // 1 it hangs below it. With h = 40 and a pivot of 0.25, the top is 30 pixels above the
        // anchor.
        const float top = toY(text->anchor.y) - (1.0f - text->pivot.y) * h;
        // Glyphs may reach a little past the line box (accents, overhangs).
        const float margin = std::ceil(static_cast<float>(fontPx) * 0.2f) + kMargin;
        box = Cover(left, top, left + w, top + h, margin, map.outW, map.outH);
    } else if (const auto* line = std::get_if<engine::DrawLine>(&command)) {
        // A line has one width but the axes may scale differently, so their mean is used: width 4
        // at scales 2 and 3 gives 10. Half of that on each side covers the line at any slant.
        const float width = line->width * 0.5f * (map.sx + map.sy);
        if (width <= 0.0f || line->color.a <= 0.0f) {
            return {};
        }
        box = Cover(line->from.x * map.sx, toY(line->from.y), line->to.x * map.sx, toY(line->to.y),
                    width / 2.0f + kMargin, map.outW, map.outH);
    } else if (const auto* rect = std::get_if<engine::DrawRect>(&command)) {
        if (rect->color.a <= 0.0f) {
            return {};
        }
        // Flipping y makes the first corner the lower one on the canvas; Cover sorts them.
        box =
            Cover(rect->rect.x * map.sx, toY(rect->rect.y), (rect->rect.x + rect->rect.w) * map.sx,
                  toY(rect->rect.y + rect->rect.h), 1.0f, map.outW, map.outH);
    }
    // Pixels hidden by the clip leave the box, so a change out of sight in a scroll view asks for
    // no redraw there.
    if (const std::optional<engine::Rect>& clip = engine::ClipOf(command)) {
        box = engine::Intersection(
            box, Cover(clip->x * map.sx, toY(clip->y), (clip->x + clip->w) * map.sx,
                       toY(clip->y + clip->h), 1.0f, map.outW, map.outH));
    }
    return box;
}

// clip_ mirrors the clip the page was last told of, and has to change together with it.
void CanvasDrawer::SendClip(const engine::DrawCommand& command) {
    // The page is told of a clip only where it changes: commands of one scroll view come
    // together.
    const std::optional<engine::Rect>& own = engine::ClipOf(command);
    if (own == clip_) {
        return;
    }
    clip_ = own;
    const engine::Rect shown = clip_.value_or(engine::Rect{});
    tracklay_draw_clip(clip_ ? 1 : 0, shown.x, shown.y, shown.w, shown.h);
}

// Called after each area and after a whole frame, so that a clip doesn't carry over into what is
// drawn next and clip_ starts out empty there.
void CanvasDrawer::EndClip() {
    if (clip_) {
        clip_.reset();
        tracklay_draw_clip(0, 0.0f, 0.0f, 0.0f, 0.0f);
    }
}

void CanvasDrawer::Send(const engine::DrawCommand& command) {
    SendClip(command);
    // The qualified name is needed: inside this class, plain Send means the method.
    std::visit(platform::Send{}, command);
    // Counted per sending, so a command that overlaps two areas counts twice.
    ++stats_.commandsSent;
}

// Reads boxes_, which Draw must have filled for this frame. Without areas it asks about each
// sprite with a box; with an empty list of areas it asks about none and returns true.
bool CanvasDrawer::PicturesReady(const Mapping& map, const engine::DrawList& frame,
                                 const std::optional<std::vector<engine::PixelBox>>& areas) const {
    // The loop calls the page before looking at `ready`; the other way round, && would stop asking
    // after the first picture that is lacking.
    bool ready = true;
    for (std::size_t i = 0; i < frame.commands.size(); ++i) {
        const auto* sprite = std::get_if<engine::DrawSprite>(&frame.commands[i]);
        if (sprite == nullptr || boxes_[i].empty()) {
            continue;
        }
        if (areas && std::none_of(areas->begin(), areas->end(), [&](const engine::PixelBox& a) {
                return engine::Intersects(boxes_[i], a);
            })) {
            continue;
        }
        // Every one is asked for, so that all a frame lacks are readied together.
        ready = tracklay_sprite_ready(sprite->picture.c_str(), std::abs(sprite->size.x * map.sx),
                                      std::abs(sprite->size.y * map.sy), sprite->tint.r,
                                      sprite->tint.g, sprite->tint.b) != 0 &&
                ready;
    }
    return ready;
}

void CanvasDrawer::Draw(const engine::DrawList& frame) {
    Mapping map;
    tracklay_canvas_size(&map.outW, &map.outH);
    // Canvas pixels per frame unit: a canvas 1600 wide for a frame of 800 gives 2. A frame without
    // a size gets 1, which avoids dividing by zero.
    map.sx =
        frame.width > 0 ? static_cast<float>(map.outW) / static_cast<float>(frame.width) : 1.0f;
    map.sy =
        frame.height > 0 ? static_cast<float>(map.outH) / static_cast<float>(frame.height) : 1.0f;
    map.height = static_cast<float>(map.outH);

    boxes_.resize(frame.commands.size());
    for (std::size_t i = 0; i < frame.commands.size(); ++i) {
        boxes_[i] = Box(map, frame.commands[i]);
    }
    // Unset means the whole canvas is redrawn; set but empty means nothing changed and no command
    // is sent.
    std::optional<std::vector<engine::PixelBox>> areas;
    // Commands are compared by position in the list, so both frames need the same number of them,
    // along with the same sizes and clear colour.
    if (use_ == Use::Page && haveLast_ && map.outW == lastW_ && map.outH == lastH_ &&
        frame.width == last_.width && frame.height == last_.height && frame.clear == last_.clear &&
        frame.commands.size() == last_.commands.size()) {
        engine::RedrawAreas redraw;
        for (std::size_t i = 0; i < frame.commands.size(); ++i) {
            // Both tests count: a new colour leaves the box as it was, and text that now measures
            // differently changes the box but not the command.
            if (!(boxes_[i] == lastBoxes_[i]) || !(frame.commands[i] == last_.commands[i])) {
                // Takes the old box as well as the new one, so that a sprite that moved is also
                // wiped from where it stood.
                redraw.Changed(lastBoxes_[i], boxes_[i]);
            }
        }
        areas = redraw.Take(map.outW, map.outH);
    }
    // A frame that would make many pictures at once (a level's first) waits for them instead:
    // the canvas keeps the last frame meanwhile, and the frame after the pictures are made is
    // drawn whole. Screenshots make every picture at once.
    if (use_ == Use::Page && !PicturesReady(map, frame, areas)) {
        // Returns without touching last_ and lastBoxes_, which must go on describing what the
        // canvas still shows.
        ++stats_.framesPutOff;
        tracklay_draw_later();
        return;
    }

    const engine::Color& clear = frame.clear;
    // The last argument is 1 when the whole canvas is redrawn and 0 when just areas follow.
    tracklay_draw_begin(frame.width, frame.height, clear.r, clear.g, clear.b, clear.a,
                        areas ? 0 : 1);
    if (!areas) {
        ++stats_.wholeFrames;
        // What lands wholly off the canvas (a panel still sliding in) is not sent: its picture
        // would be made for nothing.
        for (std::size_t i = 0; i < frame.commands.size(); ++i) {
            if (!boxes_[i].empty()) {
                Send(frame.commands[i]);
            }
        }
        EndClip();
    } else {
        // Only the areas where something changed, every command over each in order.
        for (const engine::PixelBox& area : *areas) {
            ++stats_.partialAreas;
            tracklay_draw_area(area.x, area.y, area.w, area.h);
            // Unchanged commands that overlap the area are sent too, since they may lie under or
            // over the changed one.
            for (std::size_t i = 0; i < frame.commands.size(); ++i) {
                if (engine::Intersects(boxes_[i], area)) {
                    Send(frame.commands[i]);
                }
            }
            EndClip();
            tracklay_draw_area_end();
        }
    }
    tracklay_draw_end();

    // Kept for Use::Page alone, the one use that compares a frame with the last.
    if (use_ == Use::Page) {
        last_ = frame;
        // Swapping hands the old storage back to boxes_, where the next Draw overwrites its
        // contents.
        lastBoxes_.swap(boxes_);
        lastW_ = map.outW;
        lastH_ = map.outH;
        haveLast_ = true;
    }
}

}  // namespace platform
