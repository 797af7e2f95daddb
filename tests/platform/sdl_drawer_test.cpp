#include "platform/render/sdl_drawer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/log.hpp"
#include "sdl_test_pixels.hpp"

namespace platform {
namespace {

using engine::Color;
using engine::DrawLine;
using engine::DrawList;
using engine::DrawRect;
using engine::DrawSprite;
using engine::DrawText;
using engine::Rect;
using engine::Vec2;
using testing::Pixels;
using testing::Rgb;

constexpr int kSide = 200;

// Draws on a software renderer over a plain surface, as the headless build does.
class SdlDrawerTest : public ::testing::Test {
  protected:
    SurfacePtr surface_{
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer_{SDL_CreateSoftwareRenderer(surface_.get())};
    SdlDrawer drawer_{*renderer_, TRACKLAY_TEST_ASSETS};

    Pixels Draw(std::vector<engine::DrawCommand> commands, int listSide = kSide) {
        DrawList list;
        list.width = listSide;
        list.height = listSide;
        list.clear = Color::Black();
        list.commands = std::move(commands);
        drawer_.Draw(list);
        SDL_RenderFlush(renderer_.get());
        return Pixels(surface_.get());
    }
};

// The commands drawn whole, on a drawer of their own, as a screenshot is.
Pixels DrawWhole(std::vector<engine::DrawCommand> commands) {
    SurfacePtr surface{
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    SdlDrawer whole{*renderer, TRACKLAY_TEST_ASSETS, SdlDrawer::Use::Screenshots};
    DrawList list;
    list.width = kSide;
    list.height = kSide;
    list.clear = Color::Black();
    list.commands = std::move(commands);
    whole.Draw(list);
    SDL_RenderFlush(renderer.get());
    return Pixels(surface.get());
}

// Pixels that differ by more than smoothing would.
int Differing(const Pixels& a, const Pixels& b) {
    int differing = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Rgb p = a.At(static_cast<float>(x), static_cast<float>(y));
            const Rgb q = b.At(static_cast<float>(x), static_cast<float>(y));
            differing += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) > 6;
        }
    }
    return differing;
}

bool IsDark(Rgb c) {
    return c.r < 60 && c.g < 60 && c.b < 60;
}

TEST_F(SdlDrawerTest, ShapesLandWithTheOriginAtTheBottomLeft) {
    const Pixels px = Draw({
        DrawRect{Rect{0, 0, 50, 50}, Color::Red()},
        DrawRect{Rect{150, 0, 50, 50}, Color{1, 1, 1, 0.5f}},
        DrawLine{Vec2{10, 190}, Vec2{190, 190}, 6.0f, Color::Rgb(0x0000FF)},
    });
    ASSERT_TRUE(px.ok());
    const Rgb red = px.At(25, 25);
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.g, 10);
    EXPECT_TRUE(IsDark(px.At(25, 175)));

    const Rgb grey = px.At(175, 25);  // half white over black
    EXPECT_NEAR(grey.r, 128, 3);
    EXPECT_NEAR(grey.b, 128, 3);

    EXPECT_GT(px.At(100, 190).b, 240);
    EXPECT_GT(px.At(100, 188).b, 240);  // the line is thick, not one pixel
    EXPECT_TRUE(IsDark(px.At(100, 180)));
    EXPECT_TRUE(IsDark(px.At(100, 10)));
}

// Each kind of command cut by a clip over the left half: it draws there and not beyond,
// also when the list is scaled to the output.
TEST_F(SdlDrawerTest, ACommandDrawsOnlyInsideItsClip) {
    DrawText text;
    text.text = "WWWWWWWW";
    text.anchor = Vec2{100, 100};
    text.fontPx = 40;
    const Rect left{0, 0, 100, 200};
    text.clip = left;
    const struct {
        const char* name;
        engine::DrawCommand command;
        int listSide;
    } cases[] = {
        {"rect", DrawRect{Rect{20, 80, 160, 40}, Color::White(), left}, kSide},
        {"line", DrawLine{Vec2{20, 100}, Vec2{180, 100}, 10.0f, Color::White(), left}, kSide},
        {"sprite",
         DrawSprite{"engine_test_arrow", Vec2{100, 100}, Vec2{80, 80}, 30.0f, Color::White(), left},
         kSide},
        {"text", text, kSide},
        {"scaled rect", DrawRect{Rect{10, 40, 80, 20}, Color::White(), Rect{0, 0, 50, 100}},
         kSide / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Pixels px = Draw({c.command}, c.listSide);
        EXPECT_GT(px.BrightIn(0, 0, 100, kSide), 50);
        EXPECT_EQ(px.BrightIn(100, 0, kSide, kSide), 0);
    }
}

TEST_F(SdlDrawerTest, ListForAnotherSizeIsScaledToTheOutput) {
    const Pixels px = Draw({DrawRect{Rect{0, 0, 50, 50}, Color::Green()}}, kSide / 2);
    EXPECT_GT(px.At(90, 90).g, 240);
    EXPECT_TRUE(IsDark(px.At(110, 110)));
}

TEST_F(SdlDrawerTest, SpriteTurnsCounterClockwiseAndTakesTheTint) {
    // Points of the arrow picture, from its centre, when drawn unturned at 80 px.
    const std::vector<Vec2> inside{{15, 15}, {-28.75f, 15}};     // head, tail fin
    const std::vector<Vec2> outside{{-15, 15}, {-28.75f, -15}};  // above the shaft, no fin below
    const Vec2 center{100, 100};
    for (const float rotation : {0.0f, 90.0f, 180.0f, 30.0f}) {
        SCOPED_TRACE("rotation " + std::to_string(rotation));
        const Pixels px =
            Draw({DrawSprite{"engine_test_arrow", center, Vec2{80, 80}, rotation, Color::Green()}});
        for (const Vec2 p : inside) {
            const Vec2 at = center + engine::Rotate(p, rotation);
            const Rgb c = px.At(at.x, at.y);
            EXPECT_GT(c.g, 200) << at.x << "," << at.y;
            EXPECT_LT(c.r, 60) << at.x << "," << at.y;
        }
        for (const Vec2 p : outside) {
            const Vec2 at = center + engine::Rotate(p, rotation);
            EXPECT_TRUE(IsDark(px.At(at.x, at.y))) << at.x << "," << at.y;
        }
    }
}

TEST_F(SdlDrawerTest, PicturesAreRasterisedOncePerSizeStep) {
    const auto sprite = [](float size) {
        return DrawSprite{"engine_test_arrow", Vec2{100, 100}, Vec2{size, size}, 0.0f,
                          Color::White()};
    };
    Draw({sprite(60)});
    Draw({sprite(62)});
    EXPECT_EQ(drawer_.stats().spritesRasterised, 1u);
    Draw({sprite(100)});
    Draw({sprite(60)});
    EXPECT_EQ(drawer_.stats().spritesRasterised, 2u);
}

// A picture wholly off the output (a menu waiting below the screen) is not rasterised until
// it comes into view; one that reaches in by an edge, or turned by a corner, is.
TEST_F(SdlDrawerTest, PicturesOffTheOutputWaitUntilTheyComeIntoView) {
    const auto at = [](Vec2 centre, float rotation = 0.0f, float size = 80.0f) {
        return DrawSprite{"engine_test_arrow", centre, Vec2{size, size}, rotation, Color::White()};
    };
    Draw({at({100, -41}), at({-41, 100}), at({100, kSide + 41.0f}), at({kSide + 41.0f, 100})});
    EXPECT_EQ(drawer_.stats().spritesRasterised, 0u);
    Draw({at({100, -39})});  // one pixel row in view
    EXPECT_EQ(drawer_.stats().spritesRasterised, 1u);
    Draw({at({100, -35}, 0.0f, 60.0f)});  // upright, it stays below
    EXPECT_EQ(drawer_.stats().spritesRasterised, 1u);
    Draw({at({100, -35}, 45.0f, 60.0f)});  // turned, its corner reaches in
    EXPECT_EQ(drawer_.stats().spritesRasterised, 2u);
}

// Text surely off the output waits too; text near an edge, which may reach in, is rendered.
TEST_F(SdlDrawerTest, TextFarOffTheOutputIsNotRenderedUntilItComesIntoView) {
    const auto label = [](Vec2 anchor) {
        engine::DrawText text;
        text.text = "Start";
        text.anchor = anchor;
        text.fontPx = 20.0f;
        return text;
    };
    Draw({label({100, -400}), label({100, kSide + 400.0f}), label({-400, 100})});
    EXPECT_EQ(drawer_.stats().textsRendered, 0u);
    Draw({label({100, -10})});
    EXPECT_EQ(drawer_.stats().textsRendered, 1u);
}

TEST_F(SdlDrawerTest, MissingPictureLogsOnceAndDrawsNothing) {
    const auto countLines = [] {
        const auto& lines = engine::Log::History();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("Missing picture engine_test_no_such_picture") != std::string::npos;
        });
    };
    const auto before = countLines();
    const DrawSprite missing{"engine_test_no_such_picture", Vec2{100, 100}, Vec2{80, 80}, 0.0f,
                             Color::White()};
    Draw({missing});
    const Pixels px = Draw({missing});
    EXPECT_EQ(countLines() - before, 1);
    EXPECT_EQ(px.BrightIn(60, 60, 140, 140), 0);
}

TEST_F(SdlDrawerTest, TextSitsOnItsAnchorByThePivot) {
    struct Case {
        Vec2 pivot;
        bool upRight;  // where the ink must be, seen from the anchor
    };
    for (const Case& c : {Case{{0, 0}, true}, Case{{1, 1}, false}}) {
        DrawText text;
        text.text = "MMM";
        text.anchor = Vec2{100, 100};
        text.pivot = c.pivot;
        text.fontPx = 32;
        const Pixels px = Draw({text});
        const int upRight = px.BrightIn(100, 100, 170, 140);
        const int downLeft = px.BrightIn(30, 60, 100, 100);
        EXPECT_EQ(upRight > 50, c.upRight);
        EXPECT_EQ(downLeft > 50, !c.upRight);
    }
}

TEST_F(SdlDrawerTest, TextTextureIsReusedAcrossColoursAndWraps) {
    const auto inkRows = [](const Pixels& px) {
        int rows = 0;
        for (int y = 0; y < px.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < px.width() && !ink; ++x) {
                ink = !IsDark(px.At(static_cast<float>(x), static_cast<float>(y)));
            }
            rows += ink ? 1 : 0;
        }
        return rows;
    };
    DrawText text;
    text.text = "Привет, world";  // Cyrillic must come out too
    text.anchor = Vec2{100, 100};
    text.fontPx = 20;
    const Pixels white = Draw({text});
    EXPECT_GT(white.BrightIn(0, 0, kSide, kSide), 30);

    text.color = Color::Green();
    const Pixels green = Draw({text});
    EXPECT_EQ(drawer_.stats().textsRendered, 1u);
    EXPECT_EQ(green.BrightIn(0, 0, kSide, kSide), 0);  // green alone is not bright
    EXPECT_GT(inkRows(green), 10);

    text.wrapWidth = 80;
    const Pixels wrapped = Draw({text});
    EXPECT_EQ(drawer_.stats().textsRendered, 2u);
    EXPECT_GT(inkRows(wrapped), inkRows(green) * 3 / 2);  // two lines
}

// The count under an inventory button ("* 3") is small on a small screen: its star keeps
// whole-pixel ink there, placed on whole pixels, instead of a grey smudge.
TEST_F(SdlDrawerTest, SmallTextIsInkNotSmudge) {
    DrawText text;
    text.text = "*";
    text.anchor = Vec2{100.4f, 100.6f};  // between pixels, as layout puts it
    text.fontPx = 11;
    const Pixels px = Draw({text});
    int full = 0;
    int partial = 0;
    for (int y = 80; y < 120; ++y) {
        for (int x = 90; x < 140; ++x) {
            const int v = px.At(static_cast<float>(x), static_cast<float>(y)).r;
            full += v > 220 ? 1 : 0;
            partial += (v > 30 && v <= 220) ? 1 : 0;
        }
    }
    // Unhinted, the star is two whole pixels in a cloud of three dozen grey ones.
    EXPECT_GE(full, 5);
    EXPECT_LE(partial, 3 * full) << "mostly half-inked pixels: a smudge";
}

// A picture is rasterised at the whole pixels it is drawn at; a size that settles after a
// tween gets its own raster. Drawn at another aspect, it keeps its own and is stretched.
TEST_F(SdlDrawerTest, PicturesAreRasterisedAtTheSizeTheyAreDrawnAt) {
    const auto sprite = [](Vec2 size) {
        return DrawSprite{"engine_test_arrow", Vec2{100, 100}, size, 0.0f, Color::White()};
    };
    Draw({sprite({90.4f, 90.4f})});
    EXPECT_EQ(drawer_.LastRasterSize("engine_test_arrow"), std::make_pair(90, 90));
    const auto rasterised = drawer_.stats().spritesRasterised;

    // On the move the nearest raster stands in; the size that holds gets its own.
    Draw({sprite({94, 94})});
    EXPECT_EQ(drawer_.stats().spritesRasterised, rasterised);
    EXPECT_EQ(drawer_.LastRasterSize("engine_test_arrow"), std::make_pair(90, 90));
    Draw({sprite({94, 94})});
    EXPECT_EQ(drawer_.stats().spritesRasterised, rasterised + 1);
    EXPECT_EQ(drawer_.LastRasterSize("engine_test_arrow"), std::make_pair(94, 94));

    Draw({sprite({160, 40})});
    Draw({sprite({160, 40})});
    EXPECT_EQ(drawer_.LastRasterSize("engine_test_arrow"), std::make_pair(160, 160));
}

TEST_F(SdlDrawerTest, AStretchedPictureFillsItsRect) {
    // The arrow's shaft spans rows 26-38 of 64 units: drawn 180 x 40 it is a band about
    // 7.5 px high across the middle; the head, from 40 to 60 units, is taller.
    const Pixels px = Draw(
        {DrawSprite{"engine_test_arrow", Vec2{100, 100}, Vec2{180, 40}, 0.0f, Color::White()}});
    EXPECT_GT(px.At(100, 100).r, 240);
    EXPECT_GT(px.At(139, 106).r, 240);  // the head, taller than the shaft
    EXPECT_TRUE(IsDark(px.At(100, 106)));
    EXPECT_TRUE(IsDark(px.At(100, 110)));
    EXPECT_TRUE(IsDark(px.At(100, 90)));
    EXPECT_TRUE(IsDark(px.At(195, 100)));  // past the tip
}

// The software renderer keeps its pixels from one frame to the next, so the window draws only
// what changed: the result must be the frame drawn whole.
TEST_F(SdlDrawerTest, DrawingOnlyWhatChangedGivesTheWholeFrame) {
    const auto frame = [](float trainX, const std::string& label) {
        std::vector<engine::DrawCommand> commands{
            DrawRect{Rect{0, 0, kSide, kSide}, Color::Rgb(0x336633)},
            DrawSprite{"engine_test_arrow", Vec2{60, 60}, Vec2{50, 50}, 0.0f, Color::White()},
            DrawSprite{"engine_test_arrow", Vec2{trainX, 100}, Vec2{40, 40}, 30.0f,
                       Color::Rgb(0xFF8800)},
            // Moving under a still clip, and a clip that moves over a still bar.
            DrawSprite{"engine_test_arrow", Vec2{trainX, 140}, Vec2{40, 40}, 0.0f, Color::White(),
                       Rect{80, 120, 50, 40}},
            DrawRect{Rect{0, 0, kSide, 16}, Color::Rgb(0x3366FF), Rect{0, 0, trainX, kSide}},
            DrawLine{Vec2{10, 150}, Vec2{190, 170}, 3.0f, Color{1, 1, 1, 0.5f}},
        };
        DrawText text;
        text.text = label;
        text.anchor = Vec2{100, 30};
        text.fontPx = 18;
        commands.emplace_back(text);
        return commands;
    };
    Draw(frame(40, "0"));
    const auto wholeFrames = drawer_.stats().fullFrames;
    for (const float x : {55.0f, 70.0f, 140.0f}) {
        SCOPED_TRACE("train at " + std::to_string(x));
        const Pixels partial = Draw(frame(x, x > 100 ? "12" : "0"));
        EXPECT_EQ(drawer_.stats().fullFrames, wholeFrames);  // drawn in parts

        EXPECT_EQ(Differing(partial, DrawWhole(frame(x, x > 100 ? "12" : "0"))), 0);
    }
    // A new screen size is drawn whole.
    DrawList other;
    other.width = kSide / 2;
    other.height = kSide / 2;
    drawer_.Draw(other);
    EXPECT_EQ(drawer_.stats().fullFrames, wholeFrames + 1);
}

// A half-transparent veil clipped to a wide band, over a small box that moves: only the box's
// area is drawn again, and the veil must be drawn again only there, not over its whole clip
// (blended twice where nothing under it was redrawn, it would come out lighter).
TEST_F(SdlDrawerTest, APartialRedrawCutsAClippedCommandToTheRedrawnArea) {
    const auto frame = [](float boxX) {
        return std::vector<engine::DrawCommand>{
            DrawRect{Rect{0, 0, kSide, kSide}, Color::Rgb(0x204060)},
            DrawRect{Rect{boxX, 20, 20, 20}, Color::Rgb(0xFF8800)},
            DrawRect{Rect{0, 0, kSide, kSide}, Color{1, 1, 1, 0.5f}, Rect{0, 0, kSide, 80}},
        };
    };
    Draw(frame(20));
    const auto wholeFrames = drawer_.stats().fullFrames;
    const Pixels partial = Draw(frame(60));
    ASSERT_EQ(drawer_.stats().fullFrames, wholeFrames);  // drawn in parts
    EXPECT_EQ(Differing(partial, DrawWhole(frame(60))), 0);
}

}  // namespace
}  // namespace platform
