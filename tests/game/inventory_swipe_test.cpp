/*
 * Drives SwipeDetector with simulated pointer input on a button inside a scrolling row. A press on
 * the button starts a gesture, a mainly vertical move past a threshold fires the callback at most
 * once, and the release ends it. The fixture's callback counts the pulls and switches the row's
 * scrolling off, and the last test checks that the release switches it back on. Sideways, short
 * and foreign drags must leave the count at zero.
 */
#include <gtest/gtest.h>

#include "engine/log/log.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "game/inventory/swipe_detector.hpp"
#include "game/menu/items_ui/scroll_controller.hpp"
#include "train_test_rig.hpp"

namespace game {
namespace {

// A row at the bottom of the screen holding one 200 x 200 button centred at (540, 120).
struct SwipeTest : ::testing::Test {
    // Declared first, so the scene outlives the raw pointers below, which refer to components it
    // owns.
    train_testing::SceneRig rig;
    engine::ScrollRect* scroll = nullptr;
    SwipeDetector* swipe = nullptr;
    int pulled = 0;
    const engine::Vec2 button{540.0f, 120.0f};

    void SetUp() override {
        engine::Log::ClearHistory();
        engine::Scene& scene = rig.scene();
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>(0);
        engine::GameObject& view = scene.CreateObject("Scroll", &canvas);
        scroll = &view.AddComponent<engine::ScrollRect>();
        // Anchored at the bottom centre with a size of 1080 by 240, the row has its middle at
        // (540, 120), the point the tests press.
        scroll->Place({0.5f, 0.0f}, {0.5f, 0.0f}, {}, {1080.0f, 240.0f});
        view.AddComponent<ScrollController>();
        engine::GameObject& content = scene.CreateObject("InventoryContent", &view);
        auto& contentWidget = content.AddComponent<engine::Widget>(false);
        contentWidget.Stretch();
        // The scroll rect has to be told which widget it moves; being its child is not used as the
        // link here.
        scroll->content = &contentWidget;
        engine::GameObject& item = scene.CreateObject("Inv_LINE2_0", &content);
        item.AddComponent<engine::Image>().size = {200.0f, 200.0f};
        swipe = &item.AddComponent<SwipeDetector>();
        // Turning the scrolling off from inside the callback lets the release test see who turns
        // it on again.
        swipe->SetCallback([this] {
            scroll->SetScrollEnabled(false);
            ++pulled;
        });
        // One frame runs before any press, so input meets a scene that has already been updated
        // once.
        rig.Frame();
    }
};

// A travel of 21 fires while 19 in the sideways-or-short test does not, so the two tests together
// hold the threshold between those values. The later moves of 90 and 200 belong to the same press
// and must add nothing.
TEST_F(SwipeTest, AVerticalDragPastTheThresholdPullsOutOnce) {
    rig.Press(button);
    rig.Move(button + engine::Vec2{0.0f, 21.0f});
    EXPECT_EQ(pulled, 1);
    EXPECT_TRUE(engine::Log::Contains("Swipe Down"));  // dy is measured down from the press
    rig.Move(button + engine::Vec2{0.0f, 90.0f});
    rig.Move(button + engine::Vec2{0.0f, 200.0f});
    EXPECT_EQ(pulled, 1) << "one press gives at most one swipe";
}

// The mirror of the upward drag: the sign of the travel changes the logged direction but not the
// outcome, one pull.
TEST_F(SwipeTest, DownwardDragAlsoPullsOut) {
    rig.Press(button);
    rig.Move(button - engine::Vec2{0.0f, 21.0f});
    EXPECT_EQ(pulled, 1);
    EXPECT_TRUE(engine::Log::Contains("Swipe UP"));
}

// In the first two cases both axes exceed the threshold, 30 across against 25 up, and the larger
// one decides, so the drag is logged as sideways and nothing is pulled. The last two stay at 19 on
// one axis and must not be logged as swipes at all.
TEST_F(SwipeTest, SidewaysOrShortDragsPullNothing) {
    struct Case {
        engine::Vec2 travel;
        // Null means that no swipe line may appear.
        const char* log;
    };
    const Case cases[] = {
        {{30.0f, 25.0f}, "Swipe Left"},
        {{-30.0f, 25.0f}, "Swipe Right"},
        {{19.0f, 0.0f}, nullptr},
        {{0.0f, 19.0f}, nullptr},
    };
    for (const Case& c : cases) {
        // Cleared per case, or a line from the previous case would satisfy or spoil this one.
        engine::Log::ClearHistory();
        rig.Press(button);
        rig.Move(button + c.travel);
        rig.Release();
        EXPECT_EQ(pulled, 0) << c.travel.x << "," << c.travel.y;
        if (c.log != nullptr) {
            EXPECT_TRUE(engine::Log::Contains(c.log)) << c.log;
        } else {
            EXPECT_FALSE(engine::Log::Contains("Swipe")) << c.travel.x << "," << c.travel.y;
        }
    }
}

// The first press and release leave the button having been touched once, so a press remembered too
// long would show up. The last move ends at (540, 100), inside the button, after long vertical
// travel that began outside it.
TEST_F(SwipeTest, APressThatBeganElsewhereNeverSwipes) {
    rig.Press(button);
    rig.Release();
    rig.Press({540.0f, 1000.0f});
    rig.Move({540.0f, 1400.0f});
    rig.Move({540.0f, 100.0f});
    EXPECT_EQ(pulled, 0);
}

// Nothing in the fixture enables scrolling again, so the final check depends on the release being
// handled by the components under test. The move by 300 in both directions shows that further
// dragging is not enough.
TEST_F(SwipeTest, TheRowScrollsAgainOnlyOnceThePointerIsReleased) {
    rig.Press(button);
    rig.Move(button + engine::Vec2{0.0f, 40.0f});
    ASSERT_EQ(pulled, 1);
    EXPECT_FALSE(scroll->scrollEnabled());
    rig.Move(button + engine::Vec2{300.0f, 300.0f});
    EXPECT_FALSE(scroll->scrollEnabled());
    rig.Release();
    EXPECT_TRUE(scroll->scrollEnabled());
}

}  // namespace
}  // namespace game
