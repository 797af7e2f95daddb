#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "ui_test_rig.hpp"

namespace engine {
namespace {

using test::UiRig;

// Turns the hits into names, keeping their order, so that a failed comparison prints something
// readable.
std::vector<std::string> Names(const std::vector<Widget*>& hits) {
    std::vector<std::string> names;
    for (const Widget* w : hits) {
        names.push_back(w->gameObject().name());
    }
    return names;
}

struct HitScene {
    UiRig rig;
    Image* overlay = nullptr;
    Image* panel = nullptr;
    Image* front = nullptr;

    HitScene() {
        // Made first but drawn last: the drawing order decides, not creation.
        GameObject& high = rig.MakeCanvas("High", 10);
        GameObject& low = rig.MakeCanvas("Low", 0);
        // As large as the reference screen, so it lies over every point the tests ask for.
        overlay = &rig.MakePanel(high, "Overlay", {0.5f, 0.5f}, {1080.0f, 1920.0f});
        panel = &rig.MakePanel(low, "Panel", {0.5f, 0.5f}, {800.0f, 800.0f});
        Button& button =
            rig.MakeButton(panel->gameObject(), "Button", {0.5f, 0.5f}, {400.0f, 200.0f});
        GameObject& label = rig.runtime.scene().CreateObject("Label", &button.gameObject());
        // The text fills the button, so its absence from the hits shows that it is passed over,
        // not that the point misses it.
        label.AddComponent<Text>("Go").Stretch();
        rig.MakePanel(panel->gameObject(), "Back", {0.5f, 0.5f}, {100.0f, 100.0f});
        front = &rig.MakePanel(panel->gameObject(), "Front", {0.5f, 0.5f}, {50.0f, 50.0f});
    }
};

TEST(UiHitTestTest, ListsEveryWidgetUnderThePointTopmostFirst) {
    HitScene s;
    UiSystem& ui = s.rig.runtime.ui();
    const Vec2 centre{540.0f, 960.0f};
    // Later siblings are above earlier ones; the label takes no pointer.
    EXPECT_EQ(Names(ui.HitTest(centre)),
              (std::vector<std::string>{"Overlay", "Front", "Back", "Button", "Panel"}));
    // The button spans x 340 to 740 and the panel 140 to 940. So 690 misses the two small panels
    // but hits the button, and 840 below hits the panel alone on this canvas.
    EXPECT_EQ(Names(ui.HitTest({540.0f + 150.0f, 960.0f})),
              (std::vector<std::string>{"Overlay", "Button", "Panel"}));
    EXPECT_EQ(Names(ui.HitTest({540.0f + 300.0f, 960.0f})),
              (std::vector<std::string>{"Overlay", "Panel"}));

    s.overlay->gameObject().SetActive(false);
    // Front stays active and visible but no longer takes the pointer, so the widgets beneath it
    // move up.
    s.front->raycastTarget = false;
    EXPECT_EQ(Names(ui.HitTest(centre)), (std::vector<std::string>{"Back", "Button", "Panel"}));
    // Switching the panel off also takes its children Back and Button out of the hits.
    s.panel->gameObject().SetActive(false);
    EXPECT_TRUE(ui.HitTest(centre).empty());
    EXPECT_FALSE(ui.IsPointerOverUi(centre));
}

TEST(UiHitTestTest, CanvasOrderCanChangeBetweenQueries) {
    HitScene s;
    // From 10 to -5 puts the overlay's canvas below the other one at 0. No frame runs before the
    // query, so the order must be read afresh.
    s.overlay->gameObject().parent()->GetComponent<Canvas>()->sortingOrder = -5;
    EXPECT_EQ(Names(s.rig.runtime.ui().HitTest({540.0f + 300.0f, 960.0f})),
              (std::vector<std::string>{"Panel", "Overlay"}));
}

// A canvas inside another (a dialog over its menu) counts its order from the enclosing one's:
// it stays just above its menu wherever the menu moves among the other canvases.
TEST(UiHitTestTest, ANestedCanvasIsDrawnJustAboveTheCanvasItIsIn) {
    HitScene s;
    GameObject& dialog = s.rig.runtime.scene().CreateObject("Dialog", &s.panel->gameObject());
    dialog.AddComponent<Canvas>();
    dialog.AddComponent<Widget>(false).Stretch();
    s.rig.MakePanel(dialog, "Window", {0.5f, 0.5f}, {600.0f, 600.0f});
    const Vec2 beside{540.0f + 250.0f, 960.0f};
    Canvas& low = *s.panel->gameObject().parent()->GetComponent<Canvas>();
    Canvas& high = *s.overlay->gameObject().parent()->GetComponent<Canvas>();
    EXPECT_EQ(Names(s.rig.runtime.ui().HitTest(beside)),
              (std::vector<std::string>{"Overlay", "Window", "Panel"}));
    // Its menu lifted above the other canvas, the dialog goes with it, still on top.
    low.sortingOrder = 20;
    EXPECT_EQ(Names(s.rig.runtime.ui().HitTest(beside)),
              (std::vector<std::string>{"Window", "Panel", "Overlay"}));
    EXPECT_EQ(dialog.GetComponent<Canvas>()->DrawOrder(), 20);
    EXPECT_EQ(high.DrawOrder(), 10);
}

}  // namespace
}  // namespace engine
