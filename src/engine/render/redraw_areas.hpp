#pragma once

#include <optional>
#include <vector>

namespace engine {

// Whole output pixels, origin top-left, y down (as a drawer's output is addressed).
struct PixelBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelBox&) const = default;
};

bool Intersects(const PixelBox& a, const PixelBox& b);
// The smallest box holding both (an empty one adds nothing).
PixelBox Union(const PixelBox& a, const PixelBox& b);
// What two boxes share; empty when they do not meet.
PixelBox Intersection(const PixelBox& a, const PixelBox& b);

// Where a drawer whose pixels stay from one frame to the next (SDL's software renderer, a
// page's canvas) must draw again: every command that changed adds where it was and where it
// is now; areas close to each other are drawn as one, and many as their bounds.
class RedrawAreas {
  public:
    // Changed areas closer than this are drawn as one; past this many, as their bounds.
    static constexpr int kSlack = 8;
    static constexpr std::size_t kMaxAreas = 12;

    // A command that changed, or whose picture did: the pixels it touched and touches now.
    void Changed(const PixelBox& before, const PixelBox& now);

    // The areas to draw again, merged; nothing when they would cover over half of the output
    // (one plain pass is cheaper then).
    std::optional<std::vector<PixelBox>> Take(int outW, int outH);

  private:
    std::vector<PixelBox> areas_;
};

}  // namespace engine
