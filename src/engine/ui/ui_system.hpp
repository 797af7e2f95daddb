#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

class Runtime;
class Widget;
class Selectable;
class ScrollRect;
class Canvas;
class GameObject;

// Screen interface: lays out the canvases' widgets, routes the pointer to them
// and draws them above the world.
class UiSystem {
  public:
    // Pointer travel (reference pixels) before a press on a scroll view becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    explicit UiSystem(Runtime& runtime) : runtime_(runtime) {}
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Delivers this frame's pointer to the widgets (press, drag, release, click).
    void ProcessInput(const InputSnapshot& input);
    // Appends the widgets of every canvas, lowest drawing order first.
    void AppendDraw(DrawList& list) const;
    // Every widget under a screen point that takes the pointer, topmost first
    // (one per object: the first of its widgets that takes the pointer).
    std::vector<Widget*> HitTest(Vec2 screenPx) const;
    bool IsPointerOverUi(Vec2 screenPx) const { return !HitTest(screenPx).empty(); }
    // Whether a widget is in the middle of something that needs frames (a press, a fling).
    bool Busy() const;

    // Writes every widget's screen centre into its object's position.
    void Layout() const;
    // Reference pixels to screen pixels for the current window.
    // Reference pixels to screen pixels of a canvas without a wide-screen layout.
    float scale() const;
    // Held down by the pointer, which is over it.
    bool IsPressed(const Selectable& selectable) const;
    // The widget the current press goes to, if any.
    Selectable* pressed() const { return press_.target.get(); }
    bool dragging() const { return press_.active && press_.dragging; }
    // Forgets the press in progress: its release clicks nothing.
    void CancelPress();

    // Width / height of a picture, for images that keep their aspect (default 1).
    void SetPictureAspect(std::function<float(const std::string&)> lookup) {
        pictureAspect_ = std::move(lookup);
    }
    float PictureAspect(const std::string& picture) const {
        return pictureAspect_ ? pictureAspect_(picture) : 1.0f;
    }

    Runtime& runtime() const { return runtime_; }

    // Told of every click the pointer makes on a widget, just before the widget hears it
    // (a game's button sound); an empty one clears it.
    void SetClickObserver(std::function<void(const Selectable&)> observer) {
        clickObserver_ = std::move(observer);
    }

  private:
    struct Press {
        bool active = false;
        bool dragging = false;
        bool over = false;
        Vec2 start;
        Vec2 last;
        Ref<Selectable> target;
        Ref<ScrollRect> scroll;
    };
    struct Node {
        GameObject* object = nullptr;
        Rect rect;
        // The screen rect it shows in, set inside a scroll view (the views' overlap when
        // they nest).
        std::optional<Rect> clip;
        // Reference pixels to screen pixels of the canvas it is laid out in.
        float scale = 1.0f;
    };

    // Every laid-out object of every active canvas, in drawing order.
    std::vector<Node> LayOut() const;
    Selectable* TargetUnder(Vec2 screenPx) const;
    void BeginPress(Vec2 p);
    void MovePress(Vec2 p);
    void EndPress(Vec2 p);

    Runtime& runtime_;
    // The scale of what the press began on (its canvas's).
    float TargetScale() const;

    Press press_;
    std::function<float(const std::string&)> pictureAspect_;
    std::function<void(const Selectable&)> clickObserver_;
    // The active canvases in hierarchy order, gathered again only when the scene's
    // hierarchy changed (objects made, destroyed, moved, switched on or off).
    mutable std::vector<Canvas*> canvases_;
    mutable std::uint64_t canvasesVersion_ = ~std::uint64_t{0};
};

}  // namespace engine
