// Quitting where there is nothing to quit to (a browser page): no quit buttons, and the back
// key on the title leaves at once instead of asking (tests/scenarios/flow_back_key.txt plays
// the back key everywhere else).

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "flow_fixture.hpp"
#include "game/menu/dialog/confirm_dialog_controller.hpp"

namespace flow_test {
namespace {

class BackKeyTest : public GameSceneTest {
  protected:
    // As in a browser page: the system has nothing to quit to.
    void BuildAsAPage() {
        platform_ = std::make_unique<platform::HeadlessPlatform>(AssetsFolder());
        platform_->SetCanQuit(false);
        runtime_ = std::make_unique<engine::Runtime>(*platform_, 7u);
        Build();
    }
    void Back() {
        engine::InputSnapshot input = runtime_->input().NextFrame();
        input.keysDown.push_back("ac back");
        runtime_->Tick(input, 1.0f / 60.0f);
        Frames(30);  // slides and closing animations
    }
    bool Shown(const char* name) {
        const engine::GameObject* object = scene().Find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    void Click(const char* name) {
        engine::GameObject* object = scene().Find(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<engine::Button>()->Click();
        Frames(30);
    }
    int Dialogs() {
        int open = 0;
        scene().ForEachActive([&open](engine::GameObject& o) {
            for (auto* d : o.GetComponents<game::ConfirmDialogController>()) {
                open += !d->destroyed() && !d->answered();
            }
        });
        return open;
    }
};

TEST_F(BackKeyTest, APageShowsNoQuitButtonAndBackOnTheTitleLeavesIt) {
    BuildAsAPage();
    Frames(30);
    EXPECT_FALSE(Shown("exitGameBtn"));
    EXPECT_TRUE(Shown("optionBtn"));
    Click("startBtn");
    EXPECT_FALSE(Shown("exitBtn"));
    Back();  // the package panel goes back to the title
    EXPECT_FALSE(platform_->QuitRequested());
    Back();
    EXPECT_EQ(Dialogs(), 0);  // no question: the page is left
    EXPECT_TRUE(platform_->QuitRequested());
}

TEST_F(BackKeyTest, AWindowKeepsItsQuitButtons) {
    Build();
    Frames(30);
    EXPECT_TRUE(Shown("exitGameBtn"));
    Click("startBtn");
    EXPECT_TRUE(Shown("exitBtn"));
}

}  // namespace
}  // namespace flow_test
