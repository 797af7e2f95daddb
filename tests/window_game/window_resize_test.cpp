#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/widget.hpp"
#include "game/level/level_path.hpp"
#include "game/main/game_controller.hpp"
#include "window_game.hpp"

namespace app::testing {
namespace {

struct Seen {
    platform::WindowSize size;
    engine::Vec2 screen;
    engine::Rect board;   // the nine columns and twelve rows, in screen pixels
    engine::Rect topBar;  // the bars of the play screen
    engine::Rect bottomBar;
};

engine::Rect BoardOnScreen(const engine::Camera& camera) {
    const engine::Vec2 a = camera.WorldToScreenPoint({-0.5f, -0.5f, 0.0f});
    const engine::Vec2 b = camera.WorldToScreenPoint({8.5f, 11.5f, 0.0f});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

engine::Rect RectOf(engine::Scene& scene, const std::string& name) {
    const engine::GameObject* object = scene.Find(name);
    const engine::Widget* widget = object ? engine::Widget::LayoutOf(*object) : nullptr;
    return widget ? widget->ScreenRect() : engine::Rect{};
}

// The window is resized as a player would drag it (and as a phone turns): each time the
// board is fitted again, whole, between the top bar and the inventory row, and both bars
// stay on screen.
TEST(WindowResizeTest, EverySizeShowsTheWholeBoardBetweenTheBars) {
    const std::vector<platform::WindowSize> sizes = {{320, 480},   {400, 900},  {540, 960},
                                                     {1080, 1920}, {1200, 700}, {1920, 1080}};
    WindowGame game({540, 960});
    game.scene().gameController().StartGame(game::LevelPath(0, game::LevelPackage::SIMPLE));
    std::vector<Seen> seen;
    std::size_t next = 0;
    int framesAtSize = -60;  // the play screen slides in first
    game.Run([&](bool) {
        WindowGame::Wake();  // keep frames coming while the test looks
        if (++framesAtSize < 3) {
            return;
        }
        if (next > 0) {
            engine::Scene& scene = game.runtime().scene();
            const engine::Camera* camera = game.runtime().mainCamera();
            ASSERT_NE(camera, nullptr);
            seen.push_back({sizes[next - 1], game.runtime().screenSize(), BoardOnScreen(*camera),
                            RectOf(scene, "TopBar"), RectOf(scene, "InventoryRow")});
        }
        if (next == sizes.size()) {
            WindowGame::Quit();
            return;
        }
        SDL_SetWindowSize(game.platform().window(), sizes[next].width, sizes[next].height);
        ++next;
        framesAtSize = 0;
    });

    ASSERT_EQ(seen.size(), sizes.size());
    constexpr float kSlack = 1.0f;  // a pixel of rounding
    for (const Seen& s : seen) {
        const std::string at = std::to_string(s.size.width) + "x" + std::to_string(s.size.height);
        EXPECT_EQ(s.screen, (engine::Vec2{static_cast<float>(s.size.width),
                                          static_cast<float>(s.size.height)}))
            << at;
        EXPECT_GE(s.board.x, -kSlack) << at;
        EXPECT_LE(s.board.x + s.board.w, s.screen.x + kSlack) << at;
        EXPECT_GE(s.board.y, s.bottomBar.y + s.bottomBar.h - kSlack) << at << ": under the row";
        EXPECT_LE(s.board.y + s.board.h, s.topBar.y + kSlack) << at << ": under the top bar";
        EXPECT_GE(s.bottomBar.y, -kSlack) << at;
        EXPECT_LE(s.topBar.y + s.topBar.h, s.screen.y + kSlack) << at;
        EXPECT_GT(s.topBar.w, 0.0f) << at;
        // Nothing wasted: the board fills the width or the height between the bars.
        const bool fillsWidth = s.board.w >= s.screen.x - 2.0f * kSlack;
        const bool fillsHeight = s.board.h >= s.topBar.y - (s.bottomBar.y + s.bottomBar.h) - 2.0f;
        EXPECT_TRUE(fillsWidth || fillsHeight) << at;
    }
}

}  // namespace
}  // namespace app::testing
