#pragma once

#include <SDL2/SDL.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/game_hooks.hpp"
#include "app/options.hpp"
#include "app/tracklay_hooks.hpp"
#include "app/window_loop.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/disk_storage.hpp"
#include "game/installers/game_scene.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace app::testing {

// The whole game in a real SDL window on the offscreen video driver (no display needed),
// with a data folder of its own. Input arrives as SDL events, exactly as a player's would.
class WindowGame {
  public:
    explicit WindowGame(platform::WindowSize size)
        : folder_(MakeFolder()),
          platform_((Prepare(), std::filesystem::path(TRACKLAY_TEST_ASSETS)), size),
          runtime_(platform_, 1),
          context_{options_, platform_, runtime_, storage_} {
        options_.assetsFolder = TRACKLAY_TEST_ASSETS;
        options_.dataFolder = folder_;
        hooks_.Start(context_);
        runtime_.SetSceneBuilder([this](engine::Runtime&) { hooks_.BuildScene(context_); });
        runtime_.SetSceneTeardown([this](engine::Runtime&) { hooks_.TeardownScene(context_); });
        runtime_.BuildScene();
    }
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;
    ~WindowGame() {
        engine::Scene::Guard("window game teardown", [this] { hooks_.TeardownScene(context_); });
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Runs the window loop until the game quits or a quit event arrives.
    void Run(const FrameObserver& observer) { RunWindowLoop(platform_, runtime_, observer); }

    platform::SdlPlatform& platform() { return platform_; }
    engine::Runtime& runtime() { return runtime_; }
    game::GameScene& scene() { return *hooks_.scene(); }

    // Thread-safe: SDL's event queue takes events from any thread.
    static void Push(SDL_Event event) { SDL_PushEvent(&event); }
    static void Quit() {
        SDL_Event e{};
        e.type = SDL_QUIT;
        Push(e);
    }
    // Wakes a waiting loop without input.
    static void Wake() {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        Push(e);
    }
    // Window coordinates: origin top-left, y down.
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    static void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
    }

  private:
    static std::filesystem::path MakeFolder() {
        static int counter = 0;
        auto path =
            std::filesystem::temp_directory_path() /
            ("tracklay-window-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }
    static void Prepare() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "tracklay_no_such_driver", 1);
        // Software drawing: no GL stack is loaded and nothing waits for a display.
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }

    std::filesystem::path folder_;
    engine::DiskStorage storage_;
    Options options_;
    platform::SdlPlatform platform_;
    engine::Runtime runtime_;
    TracklayHooks hooks_;
    AppContext context_;
};

}  // namespace app::testing
