/*
 * Gathers the pixel boxes that changed between frames and reduces them to a short list to repaint.
 * Changed queues boxes; Take empties the queue, joins boxes until none are close or too many, then
 * decides whether partial drawing pays off. An empty list means nothing changed, while no list
 * asks for a full pass.
 */
#include "engine/render/redraw_areas.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {

bool Intersects(const PixelBox& a, const PixelBox& b) {
    // Strict comparisons: boxes that only share an edge do not intersect.
    return !a.empty() && !b.empty() && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

PixelBox Union(const PixelBox& a, const PixelBox& b) {
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w);
    const int y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelBox Intersection(const PixelBox& a, const PixelBox& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) {
        return {};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void RedrawAreas::Changed(const PixelBox& before, const PixelBox& now) {
    for (const PixelBox& box : {before, now}) {
        if (!box.empty()) {
            areas_.push_back(box);
        }
    }
}

std::optional<std::vector<PixelBox>> RedrawAreas::Take(int outW, int outH) {
    std::vector<PixelBox> areas = std::move(areas_);
    areas_.clear();
    // Overlapping or touching areas become one; many small ones become their bounds.
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < areas.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < areas.size() && !merged; ++j) {
                // With a slack of 8, a box ending at x 10 joins one starting at 17, but not one
                // starting at 18.
                const PixelBox grown{areas[i].x - kSlack, areas[i].y - kSlack,
                                     areas[i].w + 2 * kSlack, areas[i].h + 2 * kSlack};
                // Over the limit, the first pair is joined whatever its distance, until 12 remain.
                if (Intersects(grown, areas[j]) || areas.size() > kMaxAreas) {
                    areas[i] = Union(areas[i], areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    // Restart the scan, since the grown box may now reach areas already passed.
                    merged = true;
                }
            }
        }
    }
    long covered = 0;
    for (const PixelBox& area : areas) {
        covered += static_cast<long>(area.w) * area.h;
    }
    // The remaining areas do not overlap, so no pixel is counted twice.
    if (covered * 2 > static_cast<long>(outW) * outH) {
        return std::nullopt;
    }
    return areas;
}

}  // namespace engine
