/*
 * Lays out small widget trees and checks the resulting pixels against numbers worked out by hand.
 * The tests give a rig a window size, put widgets on a canvas, then read either a widget's screen
 * rect or the draw commands built from the tree. Sizes and offsets are given in reference units,
 * and the canvas scale, the smaller of the window-to-reference ratios for width and height, turns
 * them into pixels. Pixel coordinates start at the bottom left with y growing upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "ui_test_rig.hpp"

namespace engine {
namespace {

using test::UiRig;

// Compares field by field, so a failure names the edge or size that is off; it is reported at
// these lines, not at the caller's.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.w, expected.w);
    EXPECT_FLOAT_EQ(actual.h, expected.h);
}

TEST(UiLayoutTest, TopRightWidgetOnHalfSizeWindowScalesByHalf) {
    UiRig rig({540.0f, 960.0f});
    GameObject& canvas = rig.MakeCanvas("Canvas", 0);
    Image& corner = rig.MakePanel(canvas, "Corner", {1.0f, 1.0f}, {200.0f, 100.0f});
    // The pivot is the point of the panel that sits on the anchor plus offset. The anchor is (540,
    // 960) and the offset halves to (-20, -40) * 0.5 = (-10, -20), so the top right corner lands
    // on (530, 940); taking off 100 x 50 leaves (430, 890).
    corner.pivot = {1.0f, 1.0f};
    corner.offset = {-20.0f, -40.0f};
    GameObject& inner = rig.runtime.scene().CreateObject("Inner", &corner.gameObject());
    Widget& fill = inner.AddComponent<Widget>();
    fill.Stretch();
    GameObject& dot = rig.runtime.scene().CreateObject("Dot", &corner.gameObject());
    Widget& low = dot.AddComponent<Widget>();
    // Children are placed from the parent's rect, not the window: 430 + 10 * 0.5 = 435 and 890 +
    // 10 * 0.5 = 895, with 50 units shrinking to 25 pixels.
    low.Place({0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 10.0f}, {50.0f, 50.0f});
    rig.Frame();

    EXPECT_FLOAT_EQ(rig.runtime.ui().scale(), 0.5f);
    ExpectRect(corner.ScreenRect(), {430.0f, 890.0f, 100.0f, 50.0f});
    ExpectRect(fill.ScreenRect(), {430.0f, 890.0f, 100.0f, 50.0f});
    ExpectRect(low.ScreenRect(), {435.0f, 895.0f, 25.0f, 25.0f});
    // An interface element's position is its screen centre.
    EXPECT_EQ(corner.transform().position().xy(), Vec2(480.0f, 915.0f));
    // The centre is the bottom left corner plus half the scaled size: 435 + 12.5 and 895 + 12.5.
    EXPECT_EQ(dot.transform().position().xy(), Vec2(447.5f, 907.5f));
}

TEST(UiLayoutTest, ScaleFitsTheReferenceScreenInsideTheWindow) {
    struct Case {
        Vec2 screen;
        float scale;
        float centreX;  // of a centred widget
    };
    // The smaller ratio wins: 2160 x 1920 gives min(2, 1) = 1, and 1080 x 960 gives min(1, 0.5) =
    // 0.5.
    const Case cases[] = {
        {{1080.0f, 1920.0f}, 1.0f, 540.0f},
        {{540.0f, 960.0f}, 0.5f, 270.0f},
        {{2160.0f, 1920.0f}, 1.0f, 1080.0f},  // wide window: not stretched, centred
        {{1080.0f, 960.0f}, 0.5f, 540.0f},
    };
    for (const Case& c : cases) {
        UiRig rig(c.screen);
        GameObject& canvas = rig.MakeCanvas("Canvas", 0);
        Image& mid = rig.MakePanel(canvas, "Mid", {0.5f, 0.5f}, {400.0f, 200.0f});
        const Rect r = mid.ScreenRect();
        EXPECT_FLOAT_EQ(r.w, 400.0f * c.scale) << c.screen.x << "x" << c.screen.y;
        EXPECT_FLOAT_EQ(r.h, 200.0f * c.scale);
        EXPECT_FLOAT_EQ(r.Center().x, c.centreX);
        // Anchors are fractions of the window itself, so the centre stays at half its height
        // whichever side sets the scale.
        EXPECT_FLOAT_EQ(r.Center().y, c.screen.y * 0.5f);
    }
}

// A bar that follows its parent's width spans a wide screen, leaving the room asked for
// beside it at the screen's scale.
TEST(UiLayoutTest, WidthFollowingBarSpansTheScreenLessItsRoom) {
    struct Case {
        Vec2 screen;
        float width;
    };
    const Case cases[] = {
        {{540.0f, 960.0f}, 440.0f},  // upright: the reference width less 200 at half scale
        {{1200.0f, 700.0f}, 1200.0f - 200.0f * 700.0f / 1920.0f},  // landscape: the whole width
        {{50.0f, 960.0f}, 50.0f - 200.0f * 50.0f / 1080.0f},       // a sliver: width-bound scale
    };
    for (const Case& c : cases) {
        UiRig rig(c.screen);
        GameObject& canvas = rig.MakeCanvas("Canvas", 0);
        // With stretchWidth on, the width is added to the parent's, so -200 means 200 units less
        // than the parent. At 540 pixels and half scale that is 540 - 100 = 440.
        Image& bar = rig.MakePanel(canvas, "Bar", {0.0f, 0.0f}, {-200.0f, 100.0f});
        bar.pivot = {0.0f, 0.0f};
        bar.stretchWidth = true;
        const Rect r = bar.ScreenRect();
        EXPECT_FLOAT_EQ(r.x, 0.0f) << c.screen.x;
        // The expected widths are rounded through float arithmetic of their own, hence a tolerance
        // of a thousandth of a pixel instead of near-exact equality.
        EXPECT_NEAR(r.w, c.width, 1e-3f) << c.screen.x;
        EXPECT_FLOAT_EQ(r.h, 100.0f * rig.runtime.ui().scale()) << c.screen.x;
    }
}

TEST(UiLayoutTest, ManualPositionUsesTheObjectPositionAsCentre) {
    UiRig rig({540.0f, 960.0f});
    GameObject& canvas = rig.MakeCanvas("Canvas", 0);
    Image& finger = rig.MakePanel(canvas, "Finger", {0.0f, 0.0f}, {40.0f, 40.0f});
    // The object's position is then taken as screen pixels and is not scaled, while the size still
    // is: 40 units become 20 pixels, so the rect starts 10 left of and below (100, 200).
    finger.manualPosition = true;
    finger.transform().SetPosition({100.0f, 200.0f, 0.0f});
    rig.Frame();
    ExpectRect(finger.ScreenRect(), {90.0f, 190.0f, 20.0f, 20.0f});
    // A frame must leave a manual position as it was set, not write a laid-out one over it.
    EXPECT_EQ(finger.transform().position().xy(), Vec2(100.0f, 200.0f));
}

TEST(UiLayoutTest, DrawsCanvasesInOrderWithPanelsPicturesAndTexts) {
    UiRig rig({540.0f, 960.0f});
    GameObject& top = rig.MakeCanvas("Top", 3);
    // Made second but with the lower order, so its panel and label must come before the picture of
    // the other canvas.
    GameObject& bottom = rig.MakeCanvas("Bottom", -1);
    Image& picture = rig.MakePanel(top, "Picture", {0.5f, 0.5f}, {400.0f, 200.0f});
    picture.sprite = "star";
    picture.preserveAspect = true;
    // The rect is 200 x 100 pixels at half scale; an aspect of 1 is limited by the height, giving
    // 100 x 100 around the same centre.
    picture.aspect = 1.0f;
    Image& panel = rig.MakePanel(bottom, "Panel", {0.0f, 0.0f}, {200.0f, 100.0f});
    panel.pivot = {0.0f, 0.0f};
    panel.color = Color::Rgb(0x336699);
    GameObject& labelObject = rig.runtime.scene().CreateObject("Label", &panel.gameObject());
    Text& label = labelObject.AddComponent<Text>("Hello");
    label.Stretch();
    label.fontSize = 40.0f;
    label.align = TextAlign::Left;
    Image& hidden = rig.MakePanel(bottom, "Hidden", {0.5f, 0.5f}, {10.0f, 10.0f});
    // Neither an inactive object nor a fully clear image may add a command, which leaves three:
    // panel, label and picture.
    hidden.gameObject().SetActive(false);
    rig.runtime.scene().CreateObject("Ghost", &top).AddComponent<Image>().color = Color::Clear();

    DrawList list;
    rig.runtime.ui().AppendDraw(list);
    // Stops the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(list.commands.size(), 3u);
    const DrawRect panelRect = std::get<DrawRect>(list.commands[0]);
    EXPECT_EQ(panelRect, (DrawRect{{0.0f, 0.0f, 100.0f, 50.0f}, Color::Rgb(0x336699)}));
    const DrawText text = std::get<DrawText>(list.commands[1]);
    EXPECT_EQ(text.text, "Hello");
    EXPECT_FLOAT_EQ(text.fontPx, 20.0f);
    // Left-aligned text hangs from the middle of its rect's left edge: the label fills the 100 x
    // 50 panel, so that is (0, 25), and the pivot (0, 0.5) names the same point of the text.
    EXPECT_EQ(text.anchor, Vec2(0.0f, 25.0f));
    EXPECT_EQ(text.pivot, Vec2(0.0f, 0.5f));
    EXPECT_FLOAT_EQ(text.wrapWidth, 100.0f);
    const DrawSprite sprite = std::get<DrawSprite>(list.commands[2]);
    EXPECT_EQ(sprite.picture, "star");
    EXPECT_EQ(sprite.center, Vec2(270.0f, 480.0f));
    EXPECT_EQ(sprite.size, Vec2(100.0f, 100.0f));  // square picture fitted in a 200x100 rect
}

// What a scroll view's content draws carries the view's rect as its clip, a view inside
// another the overlap of both; the view's own picture and everything beside it draw uncut.
TEST(UiLayoutTest, ScrollViewContentIsClippedToTheViewAndNestedViewsOverlap) {
    UiRig rig;
    GameObject& canvas = rig.MakeCanvas("Canvas", 0);
    GameObject& outer = rig.runtime.scene().CreateObject("Outer", &canvas);
    outer.AddComponent<ScrollRect>().Place({0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 100.0f},
                                           {600.0f, 400.0f});
    outer.AddComponent<Image>().color = Color::Rgb(0x111111);
    GameObject& content = rig.runtime.scene().CreateObject("Content", &outer);
    // As tall as the view and held at its left middle, the content starts at the view's own corner
    // (100, 100), which is added to the places of its children.
    content.AddComponent<Widget>(false).Place({0.0f, 0.5f}, {0.0f, 0.5f}, {}, {1500.0f, 400.0f});
    Image& item = rig.MakePanel(content, "Item", {0.0f, 0.0f}, {200.0f, 100.0f});
    // Spans x from 650 to 850, past the view's right edge at 700, so the clip has something to
    // cut.
    item.Place({0.0f, 0.0f}, {0.0f, 0.0f}, {550.0f, 300.0f}, {200.0f, 100.0f});
    GameObject& inner = rig.runtime.scene().CreateObject("Inner", &content);
    inner.AddComponent<ScrollRect>().Place({0.0f, 0.0f}, {0.0f, 0.0f}, {400.0f, 50.0f},
                                           {400.0f, 200.0f});
    rig.runtime.scene().CreateObject("Deep", &inner).AddComponent<Image>().Stretch();
    rig.MakePanel(canvas, "Beside", {0.5f, 0.9f}, {100.0f, 100.0f});

    DrawList list;
    rig.runtime.ui().AppendDraw(list);
    ASSERT_EQ(list.commands.size(), 4u);
    const Rect view{100.0f, 100.0f, 600.0f, 400.0f};
    EXPECT_EQ(std::get<DrawRect>(list.commands[0]).color, Color::Rgb(0x111111));
    EXPECT_FALSE(ClipOf(list.commands[0]));
    EXPECT_EQ(std::get<DrawRect>(list.commands[1]).rect, (Rect{650.0f, 400.0f, 200.0f, 100.0f}));
    // The command keeps its full rect and carries the clip beside it; the rect itself is not
    // shortened.
    EXPECT_EQ(ClipOf(list.commands[1]), view);
    EXPECT_EQ(std::get<DrawRect>(list.commands[2]).rect, (Rect{500.0f, 150.0f, 400.0f, 200.0f}));
    // The inner view spans x 500 to 900 and the outer one ends at 700, so 200 of its 400 pixels
    // remain; its y range, 150 to 350, lies wholly inside.
    EXPECT_EQ(ClipOf(list.commands[2]), (Rect{500.0f, 150.0f, 200.0f, 200.0f}));
    EXPECT_FALSE(ClipOf(list.commands[3]));
}

TEST(UiLayoutTest, ClipToCutsWithinAnyClipACommandHasAlready) {
    const Rect view{0.0f, 0.0f, 100.0f, 50.0f};
    const struct {
        std::optional<Rect> before;
        Rect expected;
    } cases[] = {
        {std::nullopt, view},
        {Rect{50.0f, 25.0f, 100.0f, 100.0f}, Rect{50.0f, 25.0f, 50.0f, 25.0f}},
        {Rect{200.0f, 0.0f, 10.0f, 10.0f}, Rect{200.0f, 0.0f, 0.0f, 10.0f}},  // apart: nothing
    };
    for (const auto& c : cases) {
        DrawCommand command =
            DrawLine{{0.0f, 0.0f}, {10.0f, 10.0f}, 1.0f, Color::White(), c.before};
        ClipTo(command, view);
        EXPECT_EQ(ClipOf(command), c.expected);
    }
}

// A canvas laid out for wide screens takes its own reference there (a play screen's columns
// beside the board), and only there; its widgets, texts and rects follow it, while a canvas
// without one keeps fitting 1080 x 1920 into the screen.
TEST(UiLayoutTest, ACanvasWithAWideLayoutScalesToItsOwnReferenceOnAWideScreen) {
    struct Case {
        Vec2 screen;
        float wide;   // the scale of the canvas with a wide reference
        float plain;  // of the other
    };
    // For 2402 x 1082 the wide canvas takes min(2402 / 2400, 1082 / 1200), about 0.902, and the
    // plain one min(2402 / 1080, 1082 / 1920), about 0.564.
    const Case cases[] = {
        {{2400.0f, 1200.0f}, 1.0f, 1200.0f / 1920.0f},
        {{2402.0f, 1082.0f}, 1082.0f / 1200.0f, 1082.0f / 1920.0f},
        {{1080.0f, 1920.0f}, 1.0f, 1.0f},  // a tall screen: the reference of every canvas
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        UiRig rig(c.screen);
        GameObject& wide = rig.MakeCanvas("Wide", 0);
        wide.GetComponent<Canvas>()->landscapeReference = {2400.0f, 1200.0f};
        GameObject& plain = rig.MakeCanvas("Plain", 1);
        Image& a = rig.MakePanel(wide, "A", {0.0f, 0.0f}, {200.0f, 100.0f});
        a.pivot = {0.0f, 0.0f};
        Image& b = rig.MakePanel(plain, "B", {0.0f, 0.0f}, {200.0f, 100.0f});
        b.pivot = {0.0f, 0.0f};
        GameObject& label = rig.runtime.scene().CreateObject("Label", &a.gameObject());
        Text& text = label.AddComponent<Text>("Tracklay");
        text.fontSize = 50.0f;
        rig.Frame();

        EXPECT_FLOAT_EQ(a.Scale(), c.wide);
        EXPECT_FLOAT_EQ(b.Scale(), c.plain);
        EXPECT_EQ(a.Landscape(), c.screen.x > c.screen.y);
        // Stays false even on a wide window, because this canvas has no wide reference to switch
        // to.
        EXPECT_FALSE(b.Landscape());
        ExpectRect(a.ScreenRect(), {0.0f, 0.0f, 200.0f * c.wide, 100.0f * c.wide});
        ExpectRect(b.ScreenRect(), {0.0f, 0.0f, 200.0f * c.plain, 100.0f * c.plain});
        const DrawList list = rig.runtime.BuildDrawList();
        // Without this flag the loop would pass when no text was drawn at all.
        bool found = false;
        for (const DrawCommand& command : list.commands) {
            if (const auto* drawn = std::get_if<DrawText>(&command)) {
                EXPECT_FLOAT_EQ(drawn->fontPx, 50.0f * c.wide);
                found = true;
            }
        }
        EXPECT_TRUE(found);
    }
}

}  // namespace
}  // namespace engine
