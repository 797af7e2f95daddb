#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/camera/camera.hpp"
#include "engine/render/renderers.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "headless_test_folder.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/render/save_png.hpp"
#include "sdl_test_pixels.hpp"

namespace platform {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using testing::Pixels;
using testing::Rgb;

// A 360 x 640 screen with the board camera: 40 pixels per cell, cell (4, 5.5) in the middle.
constexpr Vec2 kScreen{360.0f, 640.0f};
constexpr float kPxPerCell = 40.0f;

Vec2 ScreenOf(Vec2 cell) {
    return {(cell.x - 4.0f) * kPxPerCell + kScreen.x * 0.5f,
            (cell.y - 5.5f) * kPxPerCell + kScreen.y * 0.5f};
}

bool IsRed(Rgb c) {
    return c.r > 200 && c.g < 60 && c.b < 60;
}
bool IsBlue(Rgb c) {
    return c.r < 60 && c.g < 60 && c.b > 200;
}
bool IsYellow(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b < 60;
}

// One scene of every kind of drawing, saved headless and read back from the PNG.
class HeadlessRenderTest : public ::testing::Test {
  protected:
    static constexpr Vec2 kArrowCell{2.0f, 9.0f};
    static constexpr float kArrowCells = 3.0f;
    static constexpr Vec2 kLabelCell{5.0f, 12.0f};
    static constexpr float kLineY = 2.0f;

    void SetUp() override {
        engine::Scene& scene = runtime_.scene();

        engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.transform().SetPosition({4.0f, 5.5f, -10.0f});
        cameraObject.AddComponent<engine::Camera>().orthographicSize =
            engine::FitOrthographicSize(kScreen.x, kScreen.y);

        engine::GameObject& arrow = scene.CreateObject("Arrow");
        arrow.transform().SetPosition(Vec3(kArrowCell));
        arrow.transform().SetLocalRotation(90.0f);
        auto& sprite = arrow.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = "engine_test_arrow";
        sprite.color = Color::Red();
        sprite.size = {kArrowCells, kArrowCells};

        engine::GameObject& label = scene.CreateObject("Label");
        label.transform().SetPosition(Vec3(kLabelCell));
        auto& text = label.AddComponent<engine::TextMesh>();
        text.text = "Уровень";
        text.fontSize = 10.0f;  // one cell high
        text.align = engine::TextAlign::Center;

        engine::GameObject& line = scene.CreateObject("Line");
        auto& points = line.AddComponent<engine::LineRenderer>();
        points.points = {{1.0f, kLineY, 0.0f}, {7.0f, kLineY, 0.0f}};
        points.startWidth = points.endWidth = 0.2f;
        points.startColor = points.endColor = Color::Rgb(0x0000FF);

        // A panel over the right end of the line: x 200..300, y 140..220 on this screen.
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>(0);
        engine::GameObject& panel = scene.CreateObject("Panel", &canvas);
        auto& image = panel.AddComponent<engine::Image>();
        image.color = Color::Rgb(0xFFFF00);
        image.Place({0.0f, 0.0f}, {0.0f, 0.0f}, {600.0f, 420.0f}, {300.0f, 240.0f});

        runtime_.Tick({}, 1.0f / 60.0f);
    }

    // keep: copy the PNG to $TRACKLAY_KEEP_SHOT, to look at it.
    Pixels Shot(bool keep = false) {
        const auto file = folder_.path() / "shot.png";
        EXPECT_TRUE(platform_.SaveScreenshot(runtime_.BuildDrawList(), file));
        const char* copy = keep ? std::getenv("TRACKLAY_KEEP_SHOT") : nullptr;
        if (copy != nullptr) {
            std::filesystem::copy_file(file, copy,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        SurfacePtr loaded = platform::LoadPng(file);
        EXPECT_TRUE(loaded) << SDL_GetError();
        return Pixels(loaded.get());
    }

    testing::TestFolder folder_;
    HeadlessPlatform platform_{TRACKLAY_TEST_ASSETS, kScreen};
    engine::Runtime runtime_{platform_, 1};
};

TEST_F(HeadlessRenderTest, TheScreenshotShowsEveryKindOfDrawingWhereTheSceneHasIt) {
    const Pixels px = Shot(true);
    ASSERT_TRUE(px.ok());
    ASSERT_EQ(px.width(), 360);
    ASSERT_EQ(px.height(), 640);

    // The arrow points right in its picture, its head much wider than its tail; a quarter
    // turn counter-clockwise points it up: the head's wide base above the centre, no head
    // beside the tail below it, and nothing where the unturned tip would be.
    const float side = kArrowCells * kPxPerCell;
    const Vec2 centre = ScreenOf(kArrowCell);
    EXPECT_TRUE(IsRed(px.At(centre.x, centre.y)));
    EXPECT_TRUE(IsRed(px.At(centre.x, centre.y + 0.375f * side)));
    EXPECT_TRUE(IsRed(px.At(centre.x - 0.25f * side, centre.y + 0.15625f * side)));
    EXPECT_FALSE(IsRed(px.At(centre.x - 0.25f * side, centre.y - 0.15625f * side)));
    EXPECT_FALSE(IsRed(px.At(centre.x + 0.375f * side, centre.y)));

    // The label: light glyph pixels around its anchor, none a little above it.
    const Vec2 label = ScreenOf(kLabelCell);
    const int lx = static_cast<int>(label.x);
    const int ly = static_cast<int>(label.y);
    EXPECT_GT(px.BrightIn(lx - 80, ly - 20, lx + 80, ly + 20), 300);
    EXPECT_EQ(px.BrightIn(lx - 80, ly + 30, lx + 80, ly + 60), 0);

    // The line in its colour, and the interface panel drawn over the world.
    EXPECT_TRUE(IsBlue(px.At(ScreenOf({2.0f, kLineY}).x, ScreenOf({2.0f, kLineY}).y)));
    EXPECT_TRUE(IsYellow(px.At(250.0f, ScreenOf({6.0f, kLineY}).y)));
    EXPECT_TRUE(IsYellow(px.At(210.0f, 150.0f)));
    EXPECT_FALSE(IsYellow(px.At(190.0f, 150.0f)));
}

TEST_F(HeadlessRenderTest, ASecondShotReusesTheFrameBufferAndShowsTheSceneAsItIsNow) {
    EXPECT_FALSE(platform_.DrawsEveryFrame());

    runtime_.scene().Find("Arrow")->SetActive(false);
    const Pixels px = Shot();
    ASSERT_TRUE(px.ok());
    const Vec2 centre = ScreenOf(kArrowCell);
    EXPECT_FALSE(IsRed(px.At(centre.x, centre.y)));
}

TEST(HeadlessScreenshot, AnUnwritablePathIsAnErrorNotACrash) {
    HeadlessPlatform platform{TRACKLAY_TEST_ASSETS, {64.0f, 64.0f}};
    engine::DrawList list;
    list.width = list.height = 64;
    EXPECT_FALSE(platform.SaveScreenshot(list, "/nonexistent-folder/tracklay/shot.png"));
}

}  // namespace
}  // namespace platform
