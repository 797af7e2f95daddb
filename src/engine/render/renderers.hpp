#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Camera;

// The world part of a frame's drawing while it is gathered: each renderer adds its own
// commands; the frame then sorts them by drawing order and far to near.
class WorldDraw {
  public:
    struct Item {
        int order = 0;
        float z = 0.0f;
        std::size_t sequence = 0;
        DrawCommand command;
    };

    WorldDraw(const Camera& camera, float pxPerWorld) : camera_(camera), pxPerWorld_(pxPerWorld) {}

    const Camera& camera() const { return camera_; }
    float pxPerWorld() const { return pxPerWorld_; }
    void Add(int order, float z, DrawCommand command) {
        items_.push_back({order, z, items_.size(), std::move(command)});
    }
    // The commands in drawing order: higher order on top; within an order, far (large z)
    // first; ties in the order they were added.
    std::vector<DrawCommand> TakeSorted();

  private:
    const Camera& camera_;
    float pxPerWorld_;
    std::vector<Item> items_;
};

// Things drawn in the world, far to near by z; sortingOrder lifts a thing above
// everything of a lower order (debug labels over the board).
class WorldRenderer : public Component {
  public:
    WorldRenderer() : Component(DrawRole::World) {}

    int sortingOrder = 0;

    // Adds this renderer's commands for the current frame.
    virtual void AppendDraw(WorldDraw& draw) const = 0;
};

// A picture on the object's position, sized in world units and tinted by the
// material's main colour.
class SpriteRenderer : public WorldRenderer {
  public:
    std::string sprite;
    Color color = Color::White();
    Vec2 size{1.0f, 1.0f};
    Vec2 offset;  // local offset of the picture's centre
    // A rect of the world (x, y the lower left corner) the picture is cut to: what lies
    // outside it is not drawn. None: drawn whole.
    std::optional<Rect> worldClip;

    void AppendDraw(WorldDraw& draw) const override;
};

// A text label in the world.
class TextMesh : public WorldRenderer {
  public:
    std::string text;
    float fontSize = 10.0f;  // text height in world units is fontSize * characterSize * 0.1
    float characterSize = 1.0f;
    Color color = Color::White();
    Vec2 pivot{0.5f, 0.5f};
    TextAlign align = TextAlign::Left;

    void AppendDraw(WorldDraw& draw) const override;
};

// A polyline in world space.
class LineRenderer : public WorldRenderer {
  public:
    std::vector<Vec3> points;
    Color startColor = Color::White();
    Color endColor = Color::White();
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    bool useWorldSpace = true;

    void AppendDraw(WorldDraw& draw) const override;
};

}  // namespace engine
