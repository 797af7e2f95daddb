#include "game/plane/plane_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.hpp"
#include "engine/scene/transform.hpp"

namespace game {
namespace {

// The grass's colours (sprites/README.md).
constexpr engine::Color kGrass = engine::Color::Rgb(0x9CCC65);
constexpr engine::Color kLightGrass = engine::Color::Rgb(0xA5D46F);
constexpr engine::Color kGridLine = engine::Color::Rgb(0x8BC34A);
constexpr engine::Color kFrame = engine::Color::Rgb(0x7CB342);
// In cells: the grid lines' width (centred on the cell edges) and the frame's.
constexpr float kGridWidth = 0.03f;
constexpr float kFrameWidth = 0.06f;
// Tufts, in cells from the field's top-left corner (x right, y down) to each tuft's root.
constexpr engine::Vec2 kTufts[] = {
    {0.36f, 0.70f},  {2.40f, 3.30f}, {5.20f, 1.40f},  {7.60f, 4.60f},
    {1.30f, 6.20f},  {4.30f, 8.80f}, {6.60f, 7.60f},  {8.20f, 10.80f},
    {0.60f, 11.30f}, {3.50f, 4.70f}, {6.00f, 10.10f}, {8.50f, 2.40f},
};
// A tuft's picture: 0.14 cells square, its root 0.015 cells above its bottom centre.
constexpr float kTuftSize = 0.14f;
constexpr float kTuftRoot = 0.015f;

}  // namespace

void PlaneRenderer::AppendDraw(engine::WorldDraw& draw) const {
    const engine::Transform& t = transform();
    const engine::Vec3 centre = t.TransformPoint(engine::Vec3(offset, 0.0f));
    const float z = t.position().z;
    const engine::Camera& camera = draw.camera();
    const float left = centre.x - static_cast<float>(kColumns) / 2.0f;
    const float bottom = centre.y - static_cast<float>(kRows) / 2.0f;
    const float right = left + static_cast<float>(kColumns);
    const float top = bottom + static_cast<float>(kRows);
    // A rect of the world (corners in cells) on the screen.
    const auto rect = [&](float x0, float y0, float x1, float y1, engine::Color colour) {
        const engine::Vec2 a = camera.WorldToScreenPoint({x0, y0, 0.0f});
        const engine::Vec2 b = camera.WorldToScreenPoint({x1, y1, 0.0f});
        draw.Add(sortingOrder, z,
                 engine::DrawRect{engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y),
                                               std::abs(b.x - a.x), std::abs(b.y - a.y)},
                                  colour});
    };

    rect(left, bottom, right, top, kGrass);
    // The lighter squares: the top-left cell and every other one from it.
    for (int row = 0; row < kRows; ++row) {
        for (int column = (row % 2 == 0) ? 0 : 1; column < kColumns; column += 2) {
            const float x = left + static_cast<float>(column);
            const float y = top - static_cast<float>(row + 1);
            rect(x, y, x + 1.0f, y + 1.0f, kLightGrass);
        }
    }
    for (int column = 1; column < kColumns; ++column) {
        const float x = left + static_cast<float>(column);
        rect(x - kGridWidth / 2.0f, bottom, x + kGridWidth / 2.0f, top, kGridLine);
    }
    for (int row = 1; row < kRows; ++row) {
        const float y = bottom + static_cast<float>(row);
        rect(left, y - kGridWidth / 2.0f, right, y + kGridWidth / 2.0f, kGridLine);
    }
    const float px = draw.pxPerWorld();
    for (const engine::Vec2& root : kTufts) {
        const engine::Vec3 at{left + root.x, top - root.y + kTuftSize / 2.0f - kTuftRoot, 0.0f};
        draw.Add(sortingOrder, z,
                 engine::DrawSprite{"plane_tuft",
                                    camera.WorldToScreenPoint(at),
                                    {kTuftSize * px, kTuftSize * px},
                                    0.0f,
                                    engine::Color::White()});
    }
    rect(left, bottom, right, bottom + kFrameWidth, kFrame);
    rect(left, top - kFrameWidth, right, top, kFrame);
    rect(left, bottom, left + kFrameWidth, top, kFrame);
    rect(right - kFrameWidth, bottom, right, top, kFrame);
}

}  // namespace game
