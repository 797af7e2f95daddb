#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <variant>

#include "../platform/sdl_test_pixels.hpp"
#include "app/headless_game.hpp"
#include "engine/log/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/storage/disk_storage.hpp"
#include "engine/ui/widget.hpp"
#include "platform/render/sdl_drawer.hpp"

namespace {

using platform::testing::Pixels;
using platform::testing::Rgb;

// A frame drawn as the headless screenshots draw it.
Pixels DrawnWhole(const engine::DrawList& frame) {
    platform::SurfacePtr surface{
        SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, SDL_PIXELFORMAT_ARGB8888)};
    platform::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    platform::SdlDrawer drawer{*renderer, TRACKLAY_TEST_ASSETS,
                               platform::SdlDrawer::Use::Screenshots};
    drawer.Draw(frame);
    SDL_RenderFlush(renderer.get());
    return Pixels(surface.get());
}

bool Same(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 6;
}

// Pixels of the box [x0, x1) x [y0, y1) (y up) where two pictures differ, or where one
// differs from a single colour.
int Differing(const Pixels& a, const Pixels& b, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const auto fx = static_cast<float>(x);
            const auto fy = static_cast<float>(y);
            count += Same(a.At(fx, fy), b.At(fx, fy)) ? 0 : 1;
        }
    }
    return count;
}
int NotOfColour(const Pixels& a, Rgb colour, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            count += Same(a.At(static_cast<float>(x), static_cast<float>(y)), colour) ? 0 : 1;
        }
    }
    return count;
}

// The developer's level list holds three columns of ten, the third wider than what is left
// of the panel: it is cut at the panel's right edge, and inside the panel everything shows
// as it would uncut.
TEST(ScrollViewClipTest, TheLevelListsThirdColumnIsCutAtItsPanelsEdge) {
    engine::Log::SetConsole(false);
    engine::DiskStorage disk;
    app::HeadlessGame game(disk, TRACKLAY_TEST_ASSETS, "clip");
    game.hooks().SetDebug(true);
    game.Start();
    game.runner().RunLine("frames 60");
    game.runner().RunLine("choose levelType 2");
    game.runner().RunLine("frames 2");
    const engine::GameObject* list = game.runtime().scene().Find("LevelList");
    ASSERT_NE(list, nullptr);
    const engine::Rect view = list->GetComponent<engine::Widget>()->ScreenRect();

    const engine::DrawList frame = game.runtime().BuildDrawList();
    engine::DrawList uncut = frame;
    for (engine::DrawCommand& command : uncut.commands) {
        std::visit([](auto& c) { c.clip.reset(); }, command);
    }
    const Pixels cut = DrawnWhole(frame);
    const Pixels whole = DrawnWhole(uncut);
    ASSERT_TRUE(cut.ok());
    ASSERT_TRUE(whole.ok());
    engine::Log::SetConsole(true);

    const int left = static_cast<int>(view.x) + 2;
    const int right = static_cast<int>(view.x + view.w);
    const int bottom = static_cast<int>(view.y) + 2;
    const int top = static_cast<int>(view.y + view.h) - 2;
    ASSERT_LT(right + 4, frame.width);
    // Between the panel's right edge and the screen's: uncut, the third column shows there;
    // cut, only the backdrop beside the panel.
    const Rgb backdrop = cut.At(static_cast<float>(frame.width - 2), view.Center().y);
    EXPECT_GT(NotOfColour(whole, backdrop, right + 2, bottom, frame.width, top), 1000);
    EXPECT_EQ(NotOfColour(cut, backdrop, right + 2, bottom, frame.width, top), 0);
    // Inside it nothing is lost.
    EXPECT_EQ(Differing(cut, whole, left, bottom, right - 2, top), 0);
}

}  // namespace
