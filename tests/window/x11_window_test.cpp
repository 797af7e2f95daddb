#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "scoped_env.hpp"

// X's headers define None, Bool, Expose, ... as macros: after everything else.
#include <SDL2/SDL_syswm.h>
#include <X11/Xutil.h>

namespace platform {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr std::uint32_t kGreen = 0x9ccc65;

// Window tests that need a real X server.

// What the X server shows of a window, read back through X itself: the colour is the
// server's, whether it painted the window's background or the game presented a frame.
class XWindow {
  public:
    XWindow() {
        SDL_Window* latest = nullptr;
        for (Uint32 id = 1; id < 256; ++id) {
            if (SDL_Window* w = SDL_GetWindowFromID(id)) {
                latest = w;
            }
        }
        SDL_VERSION(&info_.version);
        ok_ = latest != nullptr && SDL_GetWindowWMInfo(latest, &info_) == SDL_TRUE &&
              info_.subsystem == SDL_SYSWM_X11;
    }
    bool ok() const { return ok_; }

    // The pixel at the window's centre as 0xRRGGBB.
    std::uint32_t Centre() const {
        Display* display = info_.info.x11.display;
        const Window window = info_.info.x11.window;
        XSync(display, False);
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        struct Free {
            void operator()(XImage* image) const { XDestroyImage(image); }
        };
        const std::unique_ptr<XImage, Free> image{
            XGetImage(display, window, kWidth / 2, kHeight / 2, 1, 1, AllPlanes, ZPixmap)};
        if (!image) {
            return 0xffffffffu;
        }
        const unsigned long pixel = XGetPixel(image.get(), 0, 0);
        const Visual& v = *attributes.visual;
        const auto channel = [pixel](unsigned long mask) {
            const auto bits = (pixel & mask) >> std::countr_zero(mask);
            return static_cast<std::uint32_t>(bits * 255 / (mask >> std::countr_zero(mask)));
        };
        return channel(v.red_mask) << 16 | channel(v.green_mask) << 8 | channel(v.blue_mask);
    }

    // Asks the server to repaint the window as after an expose (a resize, an uncovering).
    void Uncover() const { XClearWindow(info_.info.x11.display, info_.info.x11.window); }

  private:
    SDL_SysWMinfo info_{};
    bool ok_ = false;
};

engine::DrawList RedFrame() {
    engine::DrawList frame;
    frame.width = kWidth;
    frame.height = kHeight;
    frame.commands.push_back(
        engine::DrawRect{engine::Rect{0, 0, kWidth, kHeight}, engine::Color::Rgb(0xff0000)});
    return frame;
}

using testing_env::ScopedEnv;

// Needs a real X server: run through window/with_xvfb.sh (CTest window.x11_window_tests).
class X11WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (getenv("TRACKLAY_TEST_X_SERVER") == nullptr) {
            GTEST_SKIP() << "needs an X server: run under tests/window/with_xvfb.sh";
        }
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
};

// First in this file: SDL tries the session bus once per process.
TEST_F(X11WindowTest, WithNoSessionBusTheStartLaunchesNone) {
    const auto folder = std::filesystem::temp_directory_path() / "tracklay_no_session_bus";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "bin");
    std::filesystem::create_directories(folder / "runtime");  // no bus socket in it
    const auto launcher = folder / "bin" / "dbus-launch";
    const auto ran = folder / "launched";
    std::ofstream(launcher) << "#!/bin/sh\necho launched > '" << ran.string() << "'\nexit 1\n";
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
    const std::string path = (folder / "bin").string() + ":" + getenv("PATH");
    const ScopedEnv search("PATH", path.c_str());
    const ScopedEnv runtime("XDG_RUNTIME_DIR", (folder / "runtime").c_str());
    const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", nullptr);
    {
        SdlPlatform platform(TRACKLAY_TEST_ASSETS, WindowSize{kWidth, kHeight},
                             RendererChoice::Software);
        EXPECT_EQ(getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);  // only while SDL started
    }
    EXPECT_FALSE(std::filesystem::exists(ran)) << "the start ran dbus-launch";
    std::filesystem::remove_all(folder);
}

TEST_F(X11WindowTest, TheWindowAppearsInTheGameColourBeforeAnyFrameAndNeverAfter) {
    SdlPlatform platform(TRACKLAY_TEST_ASSETS, WindowSize{kWidth, kHeight},
                         RendererChoice::Software, engine::Color::Rgb(kGreen));
    const XWindow x;
    ASSERT_TRUE(x.ok()) << SDL_GetError();
    // Painted by the server as it appeared: nothing has been presented yet.
    EXPECT_EQ(x.Centre(), kGreen);

    platform.Present(RedFrame());
    EXPECT_EQ(x.Centre(), 0xff0000u);
    // Once the game draws, an expose leaves its pixels alone instead of painting the
    // colour over them until the next frame.
    x.Uncover();
    EXPECT_EQ(x.Centre(), 0xff0000u);
}

}  // namespace
}  // namespace platform
