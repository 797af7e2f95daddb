#include "level_shooter.hpp"

#include <unistd.h>

#include <exception>
#include <system_error>

#include "app/game_hooks.hpp"
#include "app/options.hpp"
#include "app/tracklay_hooks.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "game/installers/game_scene.hpp"
#include "game/main/game_controller.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/headless/scenario_runner.hpp"

namespace gallery {
namespace {

// Progress and coins of one shot stay out of the next: each game gets a data folder of its
// own.
class TempFolder {
  public:
    TempFolder() {
        static int counter = 0;
        path_ =
            std::filesystem::temp_directory_path() /
            ("tracklay-gallery-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace

LevelShooter::LevelShooter(std::filesystem::path assetsFolder)
    : assetsFolder_(std::move(assetsFolder)) {}

LevelShots LevelShooter::Shoot(const game::LevelPath& path) const {
    LevelShots shots;
    TempFolder data;
    app::Options options;
    options.assetsFolder = assetsFolder_;
    options.dataFolder = data.path();
    platform::HeadlessPlatform platform(assetsFolder_);
    engine::Runtime runtime(platform, 1);
    app::TracklayHooks hooks;
    app::AppContext context{options, platform, runtime};
    try {
        hooks.Start(context);
        runtime.SetSceneBuilder([&](engine::Runtime&) { hooks.BuildScene(context); });
        runtime.SetSceneTeardown([&](engine::Runtime&) { hooks.TeardownScene(context); });
        runtime.BuildScene();

        platform::ScenarioRunner runner(runtime, platform);
        app::AddGameVerbs(runner, hooks);
        runner.Frame();
        runner.RunLine("start " + path.GetPath());
        runner.Frames(kSettleFrames);
        shots.start = runtime.BuildDrawList();
        game::GameController& controller = hooks.scene()->gameController();
        if (controller.State() != game::GameStates::LevelStart) {
            shots.fault =
                "does not start (state " + std::string(game::ToString(controller.State())) + ")";
        } else {
            try {
                runner.RunLine("solve");
                runner.Frames(kCheckFrames);
                if (controller.State() == game::GameStates::LevelStart) {
                    shots.fault = "the stored solution, laid, does not pass the route check";
                }
            } catch (const platform::ScenarioFailure& e) {
                shots.fault = std::string("solution: ") + e.what();
            }
        }
        // The frame before the state turns LevelComplete: the train stands at the finish
        // and the congratulation dialog does not hide the board yet.
        const double deadline = runtime.time().time + kTrainSeconds;
        shots.solved = runtime.BuildDrawList();
        while (!shots.fault && controller.State() != game::GameStates::LevelComplete &&
               runtime.time().time < deadline) {
            shots.solved = runtime.BuildDrawList();
            runner.Frame();
        }
        if (!shots.fault && controller.State() != game::GameStates::LevelComplete) {
            shots.fault = "the train is not home within 60 s (state " +
                          std::string(game::ToString(controller.State())) + ")";
        }
        if (shots.fault) {
            shots.solved = runtime.BuildDrawList();
        }
    } catch (const std::exception& e) {
        shots.fault = std::string("stopped: ") + e.what();
    }
    engine::Scene::Guard("gallery teardown", [&] { hooks.TeardownScene(context); });
    return shots;
}

}  // namespace gallery
