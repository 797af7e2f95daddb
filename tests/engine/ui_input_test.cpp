/*
 * Plays pointer input through UiRig and checks how buttons, toggles, drop-downs, scrollbars and
 * scroll views answer it. Each case builds its widgets in code, attaches a listener that counts or
 * records, then drives either the pointer or the widget's own setters. What a press begins on
 * matters until the release, so presses, moves and releases have to come in that order. Positions
 * are in canvas units with y growing upwards, and the expected numbers follow from the sizes and
 * anchors given in each case.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>
#include <vector>

#include "engine/log/log.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_system.hpp"
#include "ui_test_rig.hpp"

namespace engine {
namespace {

using test::UiRig;

constexpr Vec2 kCentre{540.0f, 960.0f};
// Outside the widgets it is used with: a 400 by 200 button at the centre covers x 340 to 740 and y
// 860 to 1060.
constexpr Vec2 kAside{100.0f, 100.0f};

// Counts the updates the runtime gives it, which lets a case tell that a frame carried on after a
// handler threw.
class FrameCounter : public Component {
  public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(UiButtonTest, ClicksOnlyOnReleaseOverItselfWhenInteractable) {
    // Each row is one press and one release; clicks is how many times the listener must have been
    // called by the end.
    struct Case {
        const char* what;
        Vec2 press;
        Vec2 release;
        bool interactable;
        int clicks;
    };
    const Case cases[] = {
        {"press and release on it", kCentre, kCentre, true, 1},
        {"press on its label", {540.0f + 90.0f, 960.0f}, kCentre, true, 1},
        {"released elsewhere", kCentre, kAside, true, 0},
        {"pressed elsewhere", kAside, kCentre, true, 0},
        {"not interactable", kCentre, kCentre, false, 0},
    };
    for (const Case& c : cases) {
        UiRig rig;
        GameObject& canvas = rig.MakeCanvas("Canvas", 0);
        Button& button = rig.MakeButton(canvas, "Button", {0.5f, 0.5f}, {400.0f, 200.0f});
        GameObject& label = rig.runtime.scene().CreateObject("Label", &button.gameObject());
        Image& icon = label.AddComponent<Image>();
        icon.Place({1.0f, 0.5f}, {1.0f, 0.5f}, {}, {40.0f, 40.0f});
        button.interactable = c.interactable;
        int clicks = 0;
        button.AddListener([&] { ++clicks; });

        rig.Press(c.press);
        // The UI counts as busy from press to release in each row, even when the press missed the
        // button or the button is not interactable.
        EXPECT_TRUE(rig.runtime.ui().Busy()) << c.what;
        // Moves to the midpoint between press and release, with the pointer still down. Nothing
        // may have been clicked yet, because only the release decides.
        rig.Move({(c.press.x + c.release.x) * 0.5f, (c.press.y + c.release.y) * 0.5f});
        EXPECT_EQ(clicks, 0) << c.what;
        rig.Release(c.release);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_FALSE(rig.runtime.ui().Busy()) << c.what;
    }
}

TEST(UiButtonTest, PressedAndDisabledStatesTintItsImage) {
    UiRig rig;
    GameObject& canvas = rig.MakeCanvas("Canvas", 0);
    Button& button = rig.MakeButton(canvas, "Button", {0.5f, 0.5f}, {400.0f, 200.0f});
    // Draws the whole UI and takes the colour of the first command, which is the button's image as
    // nothing else here is drawn. An empty list, or a first command of another kind, throws
    // instead of giving a wrong colour.
    auto tintDrawn = [&] {
        DrawList list;
        rig.runtime.ui().AppendDraw(list);
        return std::get<DrawRect>(list.commands.at(0)).color;
    };
    EXPECT_EQ(tintDrawn(), button.normalColor);
    rig.Press(kCentre);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(tintDrawn(), button.pressedColor);
    rig.Move(kAside);  // slid off: no longer shown pressed
    EXPECT_EQ(tintDrawn(), button.normalColor);
    rig.Release(kAside);
    // No frame runs between this and the next draw, so the tint has to follow the button's state
    // at the time of drawing.
    button.interactable = false;
    EXPECT_EQ(tintDrawn(), button.disabledColor);
}

TEST(UiButtonTest, ThrowingHandlerIsLoggedAndTheFrameGoesOn) {
    UiRig rig;
    GameObject& canvas = rig.MakeCanvas("Canvas", 0);
    Button& faulty = rig.MakeButton(canvas, "Faulty", {0.5f, 0.5f}, {400.0f, 200.0f});
    // Anchored to the middle of the bottom edge and raised by 200, so its centre is at 540, 200,
    // where the last tap lands.
    Button& other = rig.MakeButton(canvas, "Other", {0.5f, 0.0f}, {400.0f, 200.0f}, {0.0f, 200.0f});
    FrameCounter& counter = canvas.AddComponent<FrameCounter>();
    int afterThrow = 0;
    int otherClicks = 0;
    // The listener that throws is added first on purpose: the two added after it must still be
    // called.
    faulty.AddListener([] { throw std::runtime_error("button handler broke"); });
    faulty.AddListener([&] { ++afterThrow; });
    // The first handler also clicks the other button from code in the same frame.
    faulty.AddListener([&] { other.Click(); });
    other.AddListener([&] { ++otherClicks; });

    rig.input.primaryDown = true;
    rig.input.primaryHeld = true;
    rig.input.primaryUp = true;  // a tap inside one frame
    rig.input.pointer = kCentre;
    // Taken just before the frame, so that exactly one more update proves the frame ran on to its
    // components.
    const int updatesBefore = counter.updates;
    rig.Frame();
    EXPECT_TRUE(Log::Contains("button handler broke"));
    EXPECT_EQ(afterThrow, 1);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(counter.updates, updatesBefore + 1);

    // The UI must also be fit for later input: an ordinary tap brings the count from 1 to 2.
    rig.Tap({540.0f, 200.0f});
    EXPECT_EQ(otherClicks, 2);
}

TEST(UiToggleTest, SilentSetterDoesNotNotifyButNormalSetterAndClickDo) {
    UiRig rig;
    GameObject& canvas = rig.MakeCanvas("Canvas", 0);
    GameObject& object = rig.runtime.scene().CreateObject("Toggle", &canvas);
    // The image gives the toggle its area, 200 by 200 around the centre, which is where the tap
    // goes.
    object.AddComponent<Image>().size = {200.0f, 200.0f};
    Toggle& toggle = object.AddComponent<Toggle>();
    GameObject& mark = rig.runtime.scene().CreateObject("Checkmark", &object);
    toggle.checkmark = mark;
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

    // Silent means only that listeners are not told: the state and the checkmark still change.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(mark.activeSelf());
    EXPECT_TRUE(heard.empty());
    toggle.SetIsOn(true);  // unchanged: no news
    EXPECT_TRUE(heard.empty());
    toggle.SetIsOn(false);
    EXPECT_FALSE(mark.activeSelf());
    rig.Tap(kCentre);
    EXPECT_TRUE(toggle.isOn());
    // Only real changes that were not silent are recorded: false from the setter, then true from
    // the tap.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST(UiDropdownTest, SilentSetterDoesNotNotifyButNormalSetterAndListChoiceDo) {
    UiRig rig;
    GameObject& canvas = rig.MakeCanvas("Canvas", 0);
    GameObject& object = rig.runtime.scene().CreateObject("Dropdown", &canvas);
    object.AddComponent<Image>().size = {400.0f, 100.0f};
    Dropdown& dropdown = object.AddComponent<Dropdown>();
    GameObject& captionObject = rig.runtime.scene().CreateObject("Caption", &object);
    Text& caption = captionObject.AddComponent<Text>();
    caption.Stretch();
    dropdown.captionText = caption;
    dropdown.AddOptions({"Alpha", "Beta", "Gamma"});
    std::vector<int> heard;
    dropdown.onValueChanged.AddListener([&](int v) { heard.push_back(v); });

    // The caption follows the silent setter as well; only the listeners are left out.
    dropdown.SetValueWithoutNotify(2);
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(caption.text, "Gamma");
    dropdown.SetValue(2);
    EXPECT_TRUE(heard.empty());
    dropdown.SetValue(1);
    dropdown.SetValue(-4);  // clamped to the first option
    EXPECT_EQ(heard, (std::vector<int>{1, 0}));
    EXPECT_EQ(caption.text, "Alpha");

    // Open the list and pick the third row (rows hang below, one drop-down high each).
    rig.Tap(kCentre);
    ASSERT_TRUE(dropdown.IsExpanded());
    // The box is 100 high, so its lower edge is at 960 - 50 = 910. Two rows of 100 take that down
    // to 710, and half a row more gives 660, the middle of the third row, which is option 2.
    rig.Tap({540.0f, 960.0f - 50.0f - 2.0f * 100.0f - 50.0f});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(heard, (std::vector<int>{1, 0, 2}));

    // A press outside the list closes it without a choice.
    rig.Tap(kCentre);
    ASSERT_TRUE(dropdown.IsExpanded());
    rig.Tap(kAside);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(heard.size(), 3u);
    // The closed list may need one more frame to go; after that it must no longer be found in the
    // scene.
    rig.Frame();
    EXPECT_EQ(rig.runtime.scene().Find("Dropdown List"), nullptr);
}

TEST(UiScrollbarTest, SilentSetterAndPointerPress) {
    UiRig rig;
    GameObject& canvas = rig.MakeCanvas("Canvas", 0);
    GameObject& object = rig.runtime.scene().CreateObject("Scrollbar", &canvas);
    object.AddComponent<Image>().size = {1000.0f, 50.0f};
    Scrollbar& bar = object.AddComponent<Scrollbar>();
    // With a handle of no width the whole bar is travel, so a position along it turns straight
    // into a value.
    bar.handleSize = 0.0f;
    std::vector<float> heard;
    bar.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    bar.SetValueWithoutNotify(0.5f);
    EXPECT_TRUE(heard.empty());
    // Values run from 0 to 1, so 2 is held at 1.
    bar.SetValue(2.0f);
    EXPECT_EQ(bar.value(), 1.0f);
    rig.Press({40.0f + 250.0f, 960.0f});
    rig.Release({40.0f + 250.0f, 960.0f});
    // The bar covers x 40 to 1040, so a press 250 along it gives 0.25. The release at the same
    // point changes nothing and adds no entry.
    EXPECT_EQ(heard, (std::vector<float>{1.0f, 0.25f}));
}

// A view 1000 wide over a row 3000 wide, so the row can travel 2000. The button on it covers x 140
// to 340 before any scrolling, which means a drag from 240 starts on the button and one from 540
// on the bare row.
struct ScrollScene {
    UiRig rig;
    ScrollRect* scroll = nullptr;
    Widget* content = nullptr;
    int clicks = 0;

    ScrollScene() {
        GameObject& canvas = rig.MakeCanvas("Canvas", 0);
        GameObject& view = rig.runtime.scene().CreateObject("View", &canvas);
        scroll = &view.AddComponent<ScrollRect>();
        scroll->size = {1000.0f, 200.0f};  // x from 40 to 1040
        GameObject& row = rig.runtime.scene().CreateObject("Content", &view);
        content = &row.AddComponent<Widget>(false);
        content->Place({0.0f, 0.5f}, {0.0f, 0.5f}, {}, {3000.0f, 200.0f});
        scroll->content = *content;
        Button& button =
            rig.MakeButton(row, "Item", {0.0f, 0.5f}, {200.0f, 200.0f}, {200.0f, 0.0f});
        // The listener keeps a pointer to this scene, so a ScrollScene must stay where it was
        // built and not be copied or moved.
        button.AddListener([this] { ++clicks; });
    }
    // Drags from x on the row to x + dx, with a few frames between.
    void Drag(float x, float dx, float dy = 0.0f) {
        rig.Press({x, 960.0f});
        // Stopping halfway lets the view see the pointer moving while it is held, before the
        // release comes.
        rig.Move({x + dx * 0.5f, 960.0f + dy * 0.5f});
        rig.Move({x + dx, 960.0f + dy});
        rig.Release({x + dx, 960.0f + dy});
    }
    // The screen position of the row's left edge: 40 at rest, and smaller the further the row is
    // scrolled.
    float left() const { return content->ScreenRect().x; }
};

TEST(UiScrollRectTest, HorizontalDragScrollsWithinBoundsAndDoesNotClick) {
    ScrollScene s;
    s.Drag(240.0f, -300.0f);
    EXPECT_FLOAT_EQ(s.left(), 40.0f - 300.0f);
    EXPECT_EQ(s.clicks, 0);
    // Far beyond the travel of 2000, so the row stops at 1040 - 3000 = -1960.
    s.Drag(240.0f, -5000.0f);
    EXPECT_FLOAT_EQ(s.left(), 1040.0f - 3000.0f);  // right edges together
    EXPECT_FLOAT_EQ(s.scroll->horizontalNormalizedPosition(), 1.0f);
    s.Drag(240.0f, 9000.0f);
    EXPECT_FLOAT_EQ(s.left(), 40.0f);
    // A small wobble stays a click, and a vertical swipe does not scroll.
    s.Drag(240.0f, 4.0f);
    EXPECT_EQ(s.clicks, 1);
    // 30 across against 300 up: the larger part of the move decides, and this view scrolls only
    // sideways.
    s.Drag(240.0f, 30.0f, 300.0f);
    EXPECT_FLOAT_EQ(s.left(), 40.0f);
}

// A scrollbar beside the view follows every move of the content, and the bar's own moves
// come back as the same position, not as a loop.
TEST(UiScrollRectTest, MovesAreHeardAsNormalisedPositions) {
    ScrollScene s;
    std::vector<float> heard;
    s.scroll->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    s.Drag(240.0f, -1000.0f);  // a tenth of the travel per 200 px: travel is 2000
    ASSERT_FALSE(heard.empty());
    // 1000 of the 2000 units of travel is half way.
    EXPECT_FLOAT_EQ(heard.back(), 0.5f);
    heard.clear();
    s.scroll->SetHorizontalNormalizedPosition(1.0f);
    // A move made from code is reported too, and exactly once.
    EXPECT_EQ(heard, (std::vector<float>{1.0f}));
    heard.clear();
    s.scroll->SetHorizontalNormalizedPosition(1.0f);  // already there: nothing moves
    s.Drag(240.0f, -500.0f);                          // against the end: nothing moves
    EXPECT_TRUE(heard.empty());
}

TEST(UiScrollRectTest, SwitchedOffDoesNotScrollUntilSwitchedOnAgain) {
    ScrollScene s;
    s.scroll->SetScrollEnabled(false);
    s.Drag(540.0f, -400.0f);
    EXPECT_FLOAT_EQ(s.left(), 40.0f);
    EXPECT_FALSE(s.scroll->scrollEnabled());
    // Switched off in the middle of a drag, the row stops where it is.
    s.scroll->SetScrollEnabled(true);
    s.rig.Press({540.0f, 960.0f});
    s.rig.Move({440.0f, 960.0f});
    EXPECT_FLOAT_EQ(s.left(), 40.0f - 100.0f);
    s.scroll->SetScrollEnabled(false);
    // The pointer is still down and goes 200 further left, but the row must keep the 100 it had
    // moved before the switch.
    s.rig.Move({240.0f, 960.0f});
    s.rig.Release({240.0f, 960.0f});
    EXPECT_FLOAT_EQ(s.left(), 40.0f - 100.0f);
    s.scroll->SetScrollEnabled(true);
    s.Drag(540.0f, -400.0f);
    // The row starts from -60, where it stopped, and moves 400 more: 40 - 500 = -460.
    EXPECT_FLOAT_EQ(s.left(), 40.0f - 500.0f);
}

// A button scrolled partly out of the view takes presses only on the part the view shows.
TEST(UiScrollRectTest, APressOutsideTheViewDoesNotReachItsContent) {
    ScrollScene s;
    s.Drag(240.0f, -200.0f);  // the item now spans x -60 to 140; the view starts at 40
    ASSERT_FLOAT_EQ(s.left(), 40.0f - 200.0f);
    // Asks the hit test directly whether the button is among the widgets under a point, whatever
    // its place in the list.
    const auto hitsItem = [&](float x) {
        for (const Widget* w : s.rig.runtime.ui().HitTest({x, 960.0f})) {
            if (w->gameObject().name() == "Item") {
                return true;
            }
        }
        return false;
    };
    // 20 is inside the button's rectangle but left of the view's edge at 40; 100 is inside both.
    EXPECT_FALSE(hitsItem(20.0f));
    EXPECT_TRUE(hitsItem(100.0f));
    // The same two points again through real taps, so that clicks follow the same rule as the hit
    // test.
    s.rig.Tap({20.0f, 960.0f});
    EXPECT_EQ(s.clicks, 0);
    s.rig.Tap({100.0f, 960.0f});
    EXPECT_EQ(s.clicks, 1);
}

// A list that scrolls up and down: a drag upwards brings its lower part into the view, a
// sideways swipe does not scroll it, and the normalised position runs from its top.
TEST(UiScrollRectTest, AVerticalViewScrollsUpAndDownWithinBounds) {
    UiRig rig;
    GameObject& canvas = rig.MakeCanvas("Canvas", 0);
    GameObject& view = rig.runtime.scene().CreateObject("View", &canvas);
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.vertical = true;
    scroll.size = {600.0f, 1000.0f};  // y from 460 to 1460
    GameObject& column = rig.runtime.scene().CreateObject("Content", &view);
    Widget& content = column.AddComponent<Widget>(false);
    // Hung from the top edge of the view: 2500 high in a view of 1000 leaves 1500 to travel.
    content.Place({0.5f, 1.0f}, {0.5f, 1.0f}, {}, {600.0f, 2500.0f});
    scroll.content = content;
    int clicks = 0;
    // Its centre is 100 above the bottom of the column, so it fills the lowest 200 and is out of
    // view until the list is scrolled down.
    Button& last = rig.MakeButton(column, "Last", {0.5f, 0.0f}, {200.0f, 200.0f}, {0.0f, 100.0f});
    last.AddListener([&clicks] { ++clicks; });
    // The rectangle's y is its lower edge, so the height is added to get the top.
    const auto top = [&content] { return content.ScreenRect().y + content.ScreenRect().h; };
    const auto drag = [&rig](Vec2 from, Vec2 by) {
        rig.Press(from);
        rig.Move({from.x + by.x * 0.5f, from.y + by.y * 0.5f});
        rig.Move({from.x + by.x, from.y + by.y});
        rig.Release({from.x + by.x, from.y + by.y});
    };
    // No frame has run yet, so the rectangles have to be laid out before they are read.
    rig.runtime.ui().Layout();
    ASSERT_FLOAT_EQ(top(), 1460.0f);
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 0.0f);
    drag({540.0f, 700.0f}, {0.0f, 600.0f});
    EXPECT_FLOAT_EQ(top(), 1460.0f + 600.0f);
    // Dragged up by 600 out of 1500, which is 0.4 measured from the top.
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 0.4f);  // travel is 1500
    // The 40 sideways is small beside 9000 upwards, so this still scrolls, and stops at the end of
    // the travel.
    drag({540.0f, 700.0f}, {40.0f, 9000.0f});
    EXPECT_FLOAT_EQ(top(), 460.0f + 2500.0f);  // bottom edges together
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 1.0f);
    drag({540.0f, 700.0f}, {400.0f, 30.0f});  // sideways: no scroll
    EXPECT_FLOAT_EQ(top(), 460.0f + 2500.0f);
    // With the bottom edges together at 460, the button covers y 460 to 660 and this tap hits its
    // centre.
    rig.Tap({540.0f, 560.0f});  // the last button is in view now
    EXPECT_EQ(clicks, 1);
    scroll.SetNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(top(), 1460.0f);
    // Back at the top, the column reaches down to 1460 - 2500 = -1040 and the button has gone with
    // it, so the same point no longer clicks it.
    rig.Tap({540.0f, 560.0f});  // scrolled out of the view again
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
