#pragma once

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/menu/elements/widget_places.hpp"

namespace engine {
class Widget;
}  // namespace engine

namespace game {

// Arranges the title screen and the package panel for the shape of the screen. On a tall
// screen everything keeps the place the template gives it. On a screen wider than tall (the
// menu's canvas then scales by the short side, so texts and buttons keep a finger's size) the
// panels take the whole screen: the title on the left with the options and quit under it and
// the start button on the right; the packages in rows of three under the heading with the
// level of the day beside the last one, the small buttons in a column on the right edge and
// the level grid's scroll view down to the screen's foot. Turned upright again every widget
// gets its own place back.
class StartMenuLayoutController : public engine::Component {
  public:
    // The menu's canvas on a wide screen: its reference pixels fit this size, so a phone
    // turned sideways shows the interface about as large as upright.
    static constexpr engine::Vec2 kLandscapeReference{2000.0f, 1080.0f};
    // From one package to the next in the rows of a wide screen.
    static constexpr engine::Vec2 kPackageStep{540.0f, 240.0f};
    // The grid button of a package on a wide screen: large enough for a finger.
    static constexpr float kWideLevelsButton = 120.0f;

    engine::Ref<engine::Widget> panel;
    engine::Ref<engine::Widget> titlePanel;
    engine::Ref<engine::Widget> packagePanel;
    engine::Ref<engine::Widget> title;
    engine::Ref<engine::Widget> train;
    engine::Ref<engine::Widget> wagon;
    engine::Ref<engine::Widget> startBtn;
    engine::Ref<engine::Widget> optionBtn;
    engine::Ref<engine::Widget> exitGameBtn;
    // The packages and, last, the level of the day, in the order of the rows.
    std::vector<engine::Ref<engine::Widget>> packages;
    std::vector<engine::Ref<engine::Widget>> levelsButtons;
    engine::Ref<engine::Widget> smallButtons;
    // Each small button, laid out along the bar (x) on a tall screen, down the column on a wide.
    std::vector<engine::Ref<engine::Widget>> smallButtonList;
    engine::Ref<engine::Widget> levelGrid;

    void Update() override;

    bool landscape() const { return landscape_; }

  private:
    // Keeps a widget's own place (once) before it is moved, and moves it (centred on the
    // offset, unless it keeps its pivot).
    void Move(const engine::Ref<engine::Widget>& widget, engine::Vec2 anchor, engine::Vec2 offset,
              engine::Vec2 size, bool keepOffset = false, bool keepPivot = false);
    void ArrangeWide(engine::Vec2 area);
    void ArrangeTall();

    WidgetPlaces places_;
    engine::Vec2 arranged_{-1.0f, -1.0f};
    bool landscape_ = false;
};

}  // namespace game
