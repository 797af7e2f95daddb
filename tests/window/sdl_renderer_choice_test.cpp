/*
 * Checks which renderer the platform picks, and that the software path starts without pulling a GL
 * driver into the process. The evidence is the process's own memory map: each fixture test begins
 * by requiring that no GL library is mapped, then builds a window, presents frames and looks
 * again. Since a loaded driver stays mapped, a test that finds one already there is skipped
 * instead of failed. The later tests follow what is put off or undone around the start: opening
 * sound and the input method variables.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/log.hpp"
#include "platform/sdl/renderer_choice.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "scoped_env.hpp"

namespace platform {
namespace {

using engine::Color;
using engine::Vec2;

// Libraries of a GL driver: the dispatch library, Mesa's drivers and the LLVM they JIT with.
std::vector<std::string> MappedGlLibraries() {
    // Linux lists each mapping of the process here, one per line, with the file path last. Where
    // the file cannot be read, the loop does not run and the result is empty.
    std::ifstream maps("/proc/self/maps");
    std::vector<std::string> found;
    std::string line;
    while (std::getline(maps, line)) {
        // Mappings with no file behind them have no slash and are passed over. A library has
        // several mappings, so its name can be listed more than once; callers care only whether
        // the list is empty.
        const auto slash = line.rfind('/');
        if (slash == std::string::npos) {
            continue;
        }
        const std::string file = line.substr(slash + 1);
        if (file.starts_with("libGL") || file.starts_with("libEGL") ||
            file.starts_with("libLLVM") || file.find("_dri.so") != std::string::npos) {
            found.push_back(file);
        }
    }
    return found;
}

// True when the kernel offers a GPU render node. With the error code overload, a missing /dev/dri
// yields an empty range instead of an exception, so the answer is then false.
bool HasRenderNode() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return false;
}

// Mixes a rectangle, a turned sprite and text, so that presenting it takes the renderer through
// filling, textures and glyphs. Its 160 by 120 size matches the windows the tests open.
engine::DrawList SomeFrame() {
    engine::DrawList list{160, 120, Color::Rgb(0x202020), {}};
    list.commands.push_back(engine::DrawRect{engine::Rect{0, 0, 40, 40}, Color::Red()});
    list.commands.push_back(
        engine::DrawSprite{"engine_test_arrow", Vec2{80, 60}, Vec2{40, 40}, 30.0f, Color::Green()});
    engine::DrawText label;
    label.text = "Tracklay";
    label.anchor = Vec2{80, 20};
    label.fontPx = 16;
    list.commands.push_back(label);
    return list;
}

using testing_env::ScopedEnv;

// Calling GTEST_SKIP in SetUp keeps the test body from running. The name parsing test needs no
// window and stands outside under a suite name of its own, since googletest does not let TEST and
// TEST_F share one.
class RendererChoiceTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "tracklay_no_such_driver", 1);
    }
    void SetUp() override {
        // Another test of this process may have drawn with GL; its libraries stay mapped.
        if (!MappedGlLibraries().empty()) {
            GTEST_SKIP() << "a GL driver was loaded before this test";
        }
    }
};

TEST(RendererChoiceNames, ParseAndSoftwareGlNames) {
    EXPECT_EQ(ParseRendererChoice("auto"), RendererChoice::Auto);
    EXPECT_EQ(ParseRendererChoice("gl"), RendererChoice::Gl);
    EXPECT_EQ(ParseRendererChoice("software"), RendererChoice::Software);
    // Matching is exact: case, trailing spaces and shortened names all count as unknown.
    for (const char* bad : {"", "GL", "soft", "vulkan", "auto "}) {
        EXPECT_EQ(ParseRendererChoice(bad), std::nullopt) << bad;
    }
    for (const char* soft :
         {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer (swrast)"}) {
        EXPECT_TRUE(IsSoftwareGlRenderer(soft)) << soft;
    }
    // The first name mentions LLVM although it is a real GPU, so that word alone must not mark a
    // renderer as software. An empty name does not count as software either.
    for (const char* hard :
         {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)",
          "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1060", ""}) {
        EXPECT_FALSE(IsSoftwareGlRenderer(hard)) << hard;
    }
}

TEST_F(RendererChoiceTest, SoftwarePathDrawsWithoutMappingAnyGlDriver) {
    SdlPlatform platform(TRACKLAY_TEST_ASSETS, WindowSize{160, 120}, RendererChoice::Software);
    EXPECT_FALSE(platform.DrawsWithGl());
    EXPECT_TRUE(engine::Log::Contains("--renderer software"));
    platform.Present(SomeFrame());
    engine::InputSnapshot frame;
    platform.PollInput(frame, 0);
    // A second frame after a poll shows that the driver stays out during running as well as at the
    // start.
    platform.Present(SomeFrame());
    // Comparing with an empty list, rather than testing empty(), makes a failure print the names
    // of the libraries found.
    EXPECT_EQ(MappedGlLibraries(), std::vector<std::string>{});
}

TEST_F(RendererChoiceTest, AutoTakesSoftwareWhenGlWouldBeSoftware) {
    // Without a GPU node (as on CI) auto needs no hint; with one, the hint stands for a
    // machine whose only GL is llvmpipe.
    std::optional<ScopedEnv> hint;
    // The hint is declared before the platform and so is destroyed after it: the variable stays
    // set for the platform's whole life, then gets its old value back.
    if (HasRenderNode()) {
        hint.emplace("LIBGL_ALWAYS_SOFTWARE", "1");
    }
    SdlPlatform platform(TRACKLAY_TEST_ASSETS, WindowSize{160, 120});
    EXPECT_FALSE(platform.DrawsWithGl());
    EXPECT_TRUE(engine::Log::Contains("Drawing with the software renderer: "));
    platform.Present(SomeFrame());
    EXPECT_EQ(MappedGlLibraries(), std::vector<std::string>{});
}

// SoundTried tells that opening was attempted, SoundOn that it worked. The suite's driver name
// cannot open, so after the first frame the one is true and the other false.
TEST_F(RendererChoiceTest, SoundOpensAfterTheFirstFrame) {
    SdlPlatform platform(TRACKLAY_TEST_ASSETS, WindowSize{160, 120}, RendererChoice::Software);
    EXPECT_FALSE(platform.SoundTried());
    platform.Present(SomeFrame());
    EXPECT_TRUE(platform.SoundTried());
    EXPECT_FALSE(platform.SoundOn());  // no such audio driver here: silent, and the game goes on
    EXPECT_TRUE(engine::Log::Contains("First frame on screen "));
}

// Sound normally waits for the first frame, but an audible clip cannot, so it triggers the attempt
// itself. Volume 0 must not.
TEST_F(RendererChoiceTest, FirstClipOpensSoundIfItComesBeforeAnyFrame) {
    SdlPlatform platform(TRACKLAY_TEST_ASSETS, WindowSize{160, 120}, RendererChoice::Software);
    platform.PlayClip("engine_test_anything", 0.0f);  // muted: nothing to open sound for
    EXPECT_FALSE(platform.SoundTried());
    platform.PlayClip("engine_test_anything", 1.0f);
    EXPECT_TRUE(platform.SoundTried());
}

TEST_F(RendererChoiceTest, InputMethodSettingsDoNotOutliveTheStart) {
    const char* before = getenv("XMODIFIERS");
    // Copied before the platform can change the environment. The marker text lets an unset
    // variable be compared like a set one, so unset before must also mean unset after.
    const std::string keep = before != nullptr ? before : "<unset>";
    {
        SdlPlatform platform(TRACKLAY_TEST_ASSETS, WindowSize{160, 120}, RendererChoice::Software);
        // Read while the platform is still alive: the variables must be back as soon as the
        // constructor returns, not only after destruction.
        const char* after = getenv("XMODIFIERS");
        EXPECT_EQ(after != nullptr ? after : "<unset>", keep);
        EXPECT_EQ(getenv("XCOMPOSEFILE"), nullptr);
    }
}

}  // namespace
}  // namespace platform
