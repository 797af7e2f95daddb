/*
 * Plays one level in a headless game and returns its picture at the start, its picture at the end
 * and, if something went wrong, a fault text. The level is started, its stored solution is laid,
 * and frames run until the level completes or game time runs out. The first fault skips the steps
 * that depend on success.
 */
#include "level_shooter.hpp"

#include <exception>

#include "app/headless_game.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/main/game_controller.hpp"
#include "platform/headless/scenario_runner.hpp"

namespace gallery {
LevelShooter::LevelShooter(engine::FileStorage& storage, std::filesystem::path assetsFolder)
    : storage_(storage), assetsFolder_(std::move(assetsFolder)) {}

LevelShots LevelShooter::Shoot(const game::LevelPath& path) const {
    LevelShots shots;
    // Progress and coins of one shot stay out of the next.
    app::HeadlessGame game(storage_, assetsFolder_, "gallery");
    // From here an exception becomes a fault text; one thrown while constructing the game still
    // reaches the caller.
    try {
        game.Start();
        platform::ScenarioRunner& runner = game.runner();
        engine::Runtime& runtime = game.runtime();
        runner.RunLine("start " + path.GetPath());
        runner.Frames(kSettleFrames);
        shots.start = runtime.BuildDrawList();
        game::GameController& controller = game.controller();
        if (controller.State() != game::GameStates::LevelStart) {
            shots.fault =
                "does not start (state " + std::string(game::ToString(controller.State())) + ")";
        } else {
            // Caught separately so that a solution that cannot be laid still gets its second
            // picture below.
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
        // Covers the case where the loop never runs because the level is already complete.
        shots.solved = runtime.BuildDrawList();
        while (!shots.fault && controller.State() != game::GameStates::LevelComplete &&
               runtime.time().time < deadline) {
            // Taken before the frame runs, so when that frame completes the level the picture is
            // one frame older.
            shots.solved = runtime.BuildDrawList();
            runner.Frame();
        }
        if (!shots.fault && controller.State() != game::GameStates::LevelComplete) {
            shots.fault = "the train is not home within 60 s (state " +
                          std::string(game::ToString(controller.State())) + ")";
        }
        // On a fault, shows the board as it stands now.
        if (shots.fault) {
            shots.solved = runtime.BuildDrawList();
        }
    } catch (const std::exception& e) {
        // Pictures taken before the exception are kept.
        shots.fault = std::string("stopped: ") + e.what();
    }
    return shots;
}

}  // namespace gallery
