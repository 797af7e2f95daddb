#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "game/menu/elements/widget_places.hpp"

namespace engine {
class ScrollRect;
class Text;
class Widget;
}  // namespace engine

namespace game {

class HorizontalLayoutGroup;
class ScrollController;
struct PlayScreenLayout;

// Arranges the play screen for the shape of the screen (PlayScreenLayout). On a tall screen
// everything stays as the game menu's template lays it out: the top bar over the board, the
// inventory row and the hint button under it. On a screen wider than tall the board stands
// at full height in the middle; the top bar becomes a column on its left (the level's name,
// the coins, the wagons with their buy button, a grid of the small buttons, the solvability
// answer at its foot) and the inventory a column on its right that scrolls up and down, with
// the hint button at its foot. Arranged again whenever the screen changes size; turned back,
// every widget gets its own place again.
class PlayScreenLayoutController : public engine::Component {
  public:
    // The names of the small buttons of the top bar, in the order of the column's grid;
    // those a level's play screen lacks are left out.
    static constexpr const char* kBarButtons[] = {"restartBtn", "exitBtn", "solvableBtn",
                                                  "undoBtn",    "redoBtn", "speedBtn"};
    // Reference pixels of a grid button and of one step of the grid.
    static constexpr float kGridButton = 140.0f;
    static constexpr float kGridStep = 160.0f;
    // The hint button's part at the foot of the inventory column.
    static constexpr float kHintFoot = 260.0f;
    // The count on the wagon badge, large enough to read at a phone's size turned sideways.
    static constexpr float kWideBadgeFont = 40.0f;

    engine::Ref<engine::Widget> topBar;
    // What the top bar is drawn with on a tall screen (a long panel), and on a wide one.
    std::vector<engine::Ref<engine::GameObject>> barPanel;
    engine::Ref<engine::Widget> barColumn;
    engine::Ref<engine::Text> levelName;
    engine::Ref<engine::Widget> coin;
    engine::Ref<engine::Widget> balance;
    engine::Ref<engine::Widget> wagon;
    engine::Ref<engine::Widget> wagonCount;
    engine::Ref<engine::Widget> buy;
    engine::Ref<engine::Text> badgeCount;
    engine::Ref<engine::Widget> solvablePanel;
    engine::Ref<engine::Widget> solvableText;

    engine::Ref<engine::ScrollRect> inventory;
    engine::Ref<HorizontalLayoutGroup> inventoryContent;
    engine::Ref<ScrollController> inventoryRow;
    std::vector<engine::Ref<engine::GameObject>> rowPanel;
    engine::Ref<engine::Widget> rowColumn;
    engine::Ref<engine::Widget> moreAbove;
    engine::Ref<engine::Widget> moreBelow;
    engine::Ref<engine::Widget> hintPanel;

    void Update() override;

    // Whether the play screen is arranged for a wide screen now.
    bool landscape() const { return landscape_; }

  private:
    // Keeps a widget's own place (once) before it is moved, and moves it.
    void Move(engine::Widget* widget, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 offset,
              engine::Vec2 size, bool keepOffset = false);
    void Arrange(const PlayScreenLayout& layout, engine::Vec2 screen);
    void ArrangeWide(const PlayScreenLayout& layout, engine::Vec2 screen);
    void ArrangeTall();

    WidgetPlaces places_;
    // What the tall screen gives these, kept when first turned wide.
    std::optional<bool> levelNameWrap_;
    std::optional<float> tallPadding_;
    std::optional<float> tallBadgeFont_;
    engine::Vec2 arranged_{-1.0f, -1.0f};
    bool landscape_ = false;
};

}  // namespace game
