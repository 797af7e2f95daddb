#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Widget;
}  // namespace engine

namespace game {

// The places a screen's template gave the widgets an arrangement for a wide screen moves, so
// that turned upright again each gets its own back.
class WidgetPlaces {
  public:
    struct Placement {
        engine::Vec2 anchor;
        engine::Vec2 pivot;
        engine::Vec2 offset;
        engine::Vec2 size;
        bool stretch = false;
        bool stretchWidth = false;
    };

    // Keeps the widget's place, the first time only (its own).
    void Keep(engine::Widget& widget);
    // The widget's own place, if kept.
    const Placement* Own(const engine::Widget& widget) const;
    // Gives every kept widget its own place back; those listed keep their offsets (a slide's).
    void Restore(std::initializer_list<const engine::Widget*> keepOffsets);

  private:
    std::vector<std::pair<engine::Ref<engine::Widget>, Placement>> own_;
};

}  // namespace game
