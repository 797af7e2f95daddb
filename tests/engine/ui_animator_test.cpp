/*
 * Checks the animator as a small state machine that drives a panel's position. A trigger picks the
 * next state, frames advance its clock, the state's function receives progress from 0 to 1, and a
 * listener hears the state's name once it has run out. The rig adds two states that slide the
 * panel opposite ways, so x shows how far the current one has come.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/errors.hpp"
#include "ui_test_rig.hpp"

namespace engine {
namespace {

using test::UiRig;

// Members are built in this order, and panel and animator depend on rig. The listener keeps a
// pointer to this object, so it must stay where it was made.
struct PanelRig {
    UiRig rig;
    GameObject& panel = rig.runtime.scene().CreateObject("Panel");
    Animator& animator = panel.AddComponent<Animator>();
    std::vector<std::string> finished;

    PanelRig() {
        // Slides along x: 0 when closed, 100 when open.
        auto slide = [](float from, float to) {
            return [from, to](GameObject& o, float t) {
                o.transform().SetPosition({from + (to - from) * t, 0.0f, 0.0f});
            };
        };
        // The first state added becomes the current one but does not play, so a new rig stands in
        // Closed with nothing finished.
        animator.AddState("Closed", slide(100.0f, 0.0f), 0.25f);
        animator.AddState("Open", slide(0.0f, 100.0f), 0.5f);
        animator.AddTransition("Open", "Open");
        animator.AddTransition("Close", "Closed");
        // One trigger name with two source states: the current state decides which transition
        // applies.
        animator.AddTransition("change", "Open", "Closed");
        animator.AddTransition("change", "Closed", "Open");
        animator.AddStateFinishedListener([this](const std::string& s) { finished.push_back(s); });
    }
    float x() const { return panel.transform().position().x; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            rig.Frame();
        }
    }
};

TEST(UiAnimatorTest, TriggerRunsTheStateToCompletion) {
    PanelRig p;
    EXPECT_EQ(p.animator.currentState(), "Closed");
    EXPECT_FALSE(p.animator.playing());
    p.animator.SetTrigger("Open");
    EXPECT_EQ(p.animator.currentState(), "Open");
    EXPECT_TRUE(p.animator.playing());
    p.Frames(15);
    // A frame is about a sixtieth of a second, so 15 frames are half of Open's 0.5 seconds, which
    // puts x near 50.
    EXPECT_NEAR(p.x(), 50.0f, 0.5f);
    EXPECT_TRUE(p.finished.empty());
    p.Frames(20);
    EXPECT_FLOAT_EQ(p.x(), 100.0f);
    EXPECT_FALSE(p.animator.playing());
    EXPECT_EQ(p.finished, (std::vector<std::string>{"Open"}));
    // An unknown trigger is ignored: no throw and no change of state.
    p.animator.SetTrigger("no such trigger");
    EXPECT_EQ(p.animator.currentState(), "Open");
}

TEST(UiAnimatorTest, SameTriggerFlipsBetweenStatesByCurrentState) {
    PanelRig p;
    p.animator.SetTrigger("change");
    EXPECT_EQ(p.animator.currentState(), "Open");
    // Open needs about 30 frames and Closed about 15, so 40 here and 20 below let each finish and
    // be heard.
    p.Frames(40);
    p.animator.SetTrigger("change");
    EXPECT_EQ(p.animator.currentState(), "Closed");
    p.Frames(20);
    EXPECT_FLOAT_EQ(p.x(), 0.0f);
    EXPECT_EQ(p.finished, (std::vector<std::string>{"Open", "Closed"}));
}

TEST(UiAnimatorTest, RejectsBadStates) {
    PanelRig p;
    // A name already in use, a negative length and an unknown state each throw.
    EXPECT_THROW(p.animator.AddState("Open", {}, 1.0f), InvalidOperation);
    EXPECT_THROW(p.animator.AddState("Neg", {}, -1.0f), ArgumentOutOfRange);
    EXPECT_THROW(p.animator.Play("Missing"), InvalidOperation);
}

}  // namespace
}  // namespace engine
