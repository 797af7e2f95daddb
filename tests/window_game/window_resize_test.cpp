#include <gtest/gtest.h>

#include <string>
#include <utility>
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
// board is fitted again, whole, where the bars leave room for it, and the bars stay on screen:
// on a tall window between the top bar and the inventory row, on a wide one at full height
// between the top bar's column on its left and the inventory's column on its right; turned
// back upright, the bars are where they were.
TEST(WindowResizeTest, EverySizeShowsTheWholeBoardBesideTheBars) {
    const std::vector<platform::WindowSize> sizes = {{320, 480},   {400, 900},  {540, 960},
                                                     {1080, 1920}, {1200, 700}, {1920, 1080},
                                                     {1000, 900},  {480, 320},  {540, 960}};
    WindowGame game({540, 960});
    game.scene().gameController().StartGame(game::LevelPath(0, game::LevelPackage::SIMPLE));
    std::vector<Seen> seen;
    std::size_t next = 0;
    int framesAtSize = -60;  // the play screen slides in first
    game.Run([&](bool) {
        WindowGame::Wake();         // keep frames coming while the test looks
        if (++framesAtSize < 20) {  // a turn to a wide window slides nothing, but wait anyway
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
        EXPECT_GE(s.board.y, -kSlack) << at;
        EXPECT_LE(s.board.y + s.board.h, s.screen.y + kSlack) << at;
        EXPECT_GT(s.topBar.w, 0.0f) << at;
        if (s.screen.x > s.screen.y) {
            // The columns beside the board, on screen, at full height; the board as tall as
            // the screen but for its margin, or as wide as the columns leave.
            EXPECT_LE(s.topBar.x + s.topBar.w, s.board.x + kSlack) << at << ": over the board";
            EXPECT_GE(s.bottomBar.x, s.board.x + s.board.w - kSlack) << at << ": over the board";
            EXPECT_GE(s.topBar.x, -kSlack) << at;
            EXPECT_LE(s.bottomBar.x + s.bottomBar.w, s.screen.x + kSlack) << at;
            EXPECT_NEAR(s.topBar.h, s.screen.y, kSlack) << at;
            const bool fillsHeight = s.board.h >= s.screen.y * 0.95f;
            const bool fillsBetween = s.board.w >= s.bottomBar.x - (s.topBar.x + s.topBar.w) - 2.0f;
            EXPECT_TRUE(fillsHeight || fillsBetween) << at;
            continue;
        }
        EXPECT_GE(s.board.y, s.bottomBar.y + s.bottomBar.h - kSlack) << at << ": under the row";
        EXPECT_LE(s.board.y + s.board.h, s.topBar.y + kSlack) << at << ": under the top bar";
        EXPECT_GE(s.bottomBar.y, -kSlack) << at;
        EXPECT_LE(s.topBar.y + s.topBar.h, s.screen.y + kSlack) << at;
        // Nothing wasted: the board fills the width or the height between the bars.
        const bool fillsWidth = s.board.w >= s.screen.x - 2.0f * kSlack;
        const bool fillsHeight = s.board.h >= s.topBar.y - (s.bottomBar.y + s.bottomBar.h) - 2.0f;
        EXPECT_TRUE(fillsWidth || fillsHeight) << at;
    }
    // Upright again after the wide sizes: the same play screen as the first time at 540 x 960.
    const Seen& before = seen[2];
    const Seen& after = seen.back();
    ASSERT_EQ(before.size, after.size);
    for (const auto& [was, is] :
         {std::pair{before.topBar, after.topBar}, std::pair{before.bottomBar, after.bottomBar},
          std::pair{before.board, after.board}}) {
        EXPECT_NEAR(is.x, was.x, kSlack);
        EXPECT_NEAR(is.y, was.y, kSlack);
        EXPECT_NEAR(is.w, was.w, kSlack);
        EXPECT_NEAR(is.h, was.h, kSlack);
    }
}

}  // namespace
}  // namespace app::testing
