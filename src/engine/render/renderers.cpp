/*
 * Turns world components into screen-space draw commands. Each renderer projects its points
 * through the camera held by WorldDraw, scales lengths by pixels per world unit, and adds commands
 * with an order and a depth. TakeSorted then hands them over in painting order and leaves the
 * gatherer empty.
 */
#include "engine/render/renderers.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

std::vector<DrawCommand> WorldDraw::TakeSorted() {
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) {
            return a.order < b.order;
        }
        if (a.z != b.z) {
            return a.z > b.z;
        }
        return a.sequence < b.sequence;
    });
    std::vector<DrawCommand> commands;
    commands.reserve(items_.size());
    for (Item& item : items_) {
        commands.push_back(std::move(item.command));
    }
    // Sequence numbers come from the item count, so clearing restarts them at 0.
    items_.clear();
    return commands;
}

void SpriteRenderer::AppendDraw(WorldDraw& draw) const {
    if (sprite.empty() || color.a <= 0.0f) {
        return;
    }
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    // The offset passes through the transform, so it follows the object's turn and scale.
    const Vec3 centre = t.TransformPoint(Vec3(offset, 0.0f));
    const float px = draw.pxPerWorld();
    // A negative scale gives a positive size here; the picture is not mirrored.
    DrawSprite command{sprite,
                       draw.camera().WorldToScreenPoint(centre),
                       {std::abs(size.x * scale.x) * px, std::abs(size.y * scale.y) * px},
                       t.rotation(),
                       color};
    if (worldClip) {
        const Vec2 a = draw.camera().WorldToScreenPoint({worldClip->x, worldClip->y, 0.0f});
        const Vec2 b = draw.camera().WorldToScreenPoint(
            {worldClip->x + worldClip->w, worldClip->y + worldClip->h, 0.0f});
        // Projected corners may swap sides, so the clip takes the smaller coordinates and absolute
        // extents.
        command.clip =
            Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    draw.Add(sortingOrder, t.position().z, std::move(command));
}

void TextMesh::AppendDraw(WorldDraw& draw) const {
    if (text.empty()) {
        return;
    }
    const Transform& t = transform();
    const Vec3 pos = t.position();
    DrawText label;
    label.text = text;
    label.anchor = draw.camera().WorldToScreenPoint(pos);
    label.pivot = pivot;
    // Size 10 with character size 1, scale 1 and 50 pixels per unit gives 50 pixels.
    label.fontPx = fontSize * characterSize * 0.1f * std::abs(t.lossyScale().y) * draw.pxPerWorld();
    label.color = color;
    label.align = align;
    draw.Add(sortingOrder, pos.z, std::move(label));
}

void LineRenderer::AppendDraw(WorldDraw& draw) const {
    const Transform& t = transform();
    // Starting at 1 pairs each point with its predecessor; fewer than two points draw nothing.
    for (std::size_t i = 1; i < points.size(); ++i) {
        Vec3 a = points[i - 1];
        Vec3 b = points[i];
        if (!useWorldSpace) {
            a = t.TransformPoint(a);
            b = t.TransformPoint(b);
        }
        // The farther end sets a segment's depth, and its width never falls below one pixel.
        draw.Add(sortingOrder, std::max(a.z, b.z),
                 DrawLine{draw.camera().WorldToScreenPoint(a), draw.camera().WorldToScreenPoint(b),
                          std::max(1.0f, startWidth * draw.pxPerWorld()), startColor});
    }
}

}  // namespace engine
