#include "app/app.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/window_loop.hpp"
#include "engine/log/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/data_folder.hpp"
#include "game/menu/menu_colours.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/headless/scenario_runner.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace app {
namespace {

// The link /proc/self/exe names the running binary whatever argv[0] says. Where it can't be read,
// argv[0] is made absolute against the working directory, and a null argv[0] gives an empty path.
std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        return self;
    }
    return argv0 != nullptr ? std::filesystem::absolute(argv0, ec) : std::filesystem::path();
}

// Tears the game's scene down while the runtime it lives in still exists.
class SceneEnd {
  public:
    SceneEnd(GameHooks& hooks, AppContext& context) : hooks_(hooks), context_(context) {}
    SceneEnd(const SceneEnd&) = delete;
    SceneEnd& operator=(const SceneEnd&) = delete;
    ~SceneEnd() {
        engine::Scene::Guard("scene teardown", [this] { hooks_.TeardownScene(context_); });
    }

  private:
    GameHooks& hooks_;
    AppContext& context_;
};

engine::Vec2 ToVec(const platform::WindowSize& size) {
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

}  // namespace

int App::Run(int argc, const char* const* argv) {
    engine::IgnoreFileSizeSignal();
    CLI::App cli{"Tracklay, a railway puzzle", "tracklay"};
    AddEngineOptions(cli, options_);
    hooks_.AddOptions(cli);
    try {
        std::vector<std::string> args = WithScriptArgs(argc, argv);
        args.erase(args.begin());
        std::reverse(args.begin(), args.end());  // CLI11 takes them last first
        cli.parse(args);
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e);
        return code == 0 ? 0 : kUsageError;
    }

    engine::Log::SetConsoleVerbose(options_.verbose);
    engine::Log::SetDebug(options_.logDebug);
    const auto assets = FindAssets(options_, ExecutablePath(argc > 0 ? argv[0] : nullptr));
    if (!assets) {
        engine::Log::Error("No assets folder found; pass --assets DIR");
        return 1;
    }
    options_.assetsFolder = *assets;
    try {
        options_.dataFolder = engine::ResolveDataFolder(options_.dataDir);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("No data folder: ") + e.what());
        return 1;
    }
    // The log file is the one file outside the storage: a plain append of its own, open
    // before anything else can fail.
    engine::Log::OpenFile(options_.dataFolder / "log.txt");

    if (const auto code = hooks_.RunCommand(options_, storage_)) {
        return *code;
    }
    try {
        return options_.headless ? RunHeadless() : RunWindow();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Stopped: ") + e.what());
        return 1;
    }
}

void App::InstallScene(AppContext& context) {
    hooks_.Start(context);
    // Both lambdas keep a reference to context, a local of RunWindow or RunHeadless, so they must
    // not be called after that function has returned.
    context.runtime.SetSceneBuilder(
        [this, &context](engine::Runtime&) { hooks_.BuildScene(context); });
    context.runtime.SetSceneTeardown(
        [this, &context](engine::Runtime&) { hooks_.TeardownScene(context); });
    context.runtime.BuildScene();
}

int App::RunWindow() {
    // Nothing in the window looks back at the log's lines: none are kept in memory.
    engine::Log::KeepHistory(false);
    platform::SdlPlatform platform(options_.assetsFolder,
                                   options_.window.value_or(platform::WindowSize{}),
                                   options_.renderer, game::kMenuBackground);
    engine::Runtime runtime(platform, ChooseSeed(options_));
    AppContext context{options_, platform, runtime, storage_};
    SceneEnd sceneEnd(hooks_, context);
    InstallScene(context);
    RunWindowLoop(platform, runtime);
    return 0;
}

int App::RunHeadless() {
    const engine::Vec2 screen =
        options_.window ? ToVec(*options_.window) : platform::HeadlessPlatform::kDefaultScreen;
    platform::HeadlessPlatform platform(options_.assetsFolder, screen);
    engine::Runtime runtime(platform, ChooseSeed(options_));
    AppContext context{options_, platform, runtime, storage_};
    SceneEnd sceneEnd(hooks_, context);
    InstallScene(context);

    platform::ScenarioRunner runner(runtime, platform);
    hooks_.AddVerbs(runner);
    int result = platform::ScenarioRunner::kPassed;
    if (options_.script) {
        result = runner.RunFile(*options_.script);
    } else {
        // No script: one frame, so everything has started before a screenshot.
        runner.Frame();
    }
    if (options_.screenshot) {
        try {
            runner.Screenshot(*options_.screenshot);
        } catch (const platform::ScenarioFailure& e) {
            // A failed screenshot turns a pass into a failure, but a result other than kPassed
            // from the script is kept.
            engine::Log::Error(e.what());
            if (result == platform::ScenarioRunner::kPassed) {
                result = platform::ScenarioRunner::kFailed;
            }
        }
    }
    return result;
}

}  // namespace app
