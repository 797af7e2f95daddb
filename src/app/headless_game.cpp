/*
 * Assembles a complete game on the headless platform and ties its lifetime to one object. Either
 * constructor settles the assets and data folders in the options; Start then builds the scene
 * through the hooks and creates the runner that callers drive. Nothing reached through runner() or
 * controller() exists before Start.
 */
#include "app/headless_game.hpp"

#include <unistd.h>

#include <system_error>

#include "engine/scene/scene.hpp"
#include "game/installers/game_scene.hpp"
#include "game/main/game_controller.hpp"

namespace app {
HeadlessGame::TempFolder::TempFolder(const std::string& name) {
    static int counter = 0;
    // Process id and counter keep names apart between processes and within one: the second folder
    // of process 4711, named "check", ends in "tracklay-check-4711-2".
    path_ =
        std::filesystem::temp_directory_path() /
        ("tracklay-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

HeadlessGame::TempFolder::~TempFolder() {
    // The error_code form reports a failed removal without throwing, since an exception leaving a
    // destructor ends the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

HeadlessGame::HeadlessGame(engine::FileStorage& storage, std::filesystem::path assetsFolder,
                           const std::string& name)
    : folder_(std::in_place, name),
      storage_(storage),
      platform_(assetsFolder),
      runtime_(platform_, 1),
      context_{options_, platform_, runtime_, storage_} {
    options_.assetsFolder = std::move(assetsFolder);
    options_.dataFolder = folder_->path();
}

HeadlessGame::HeadlessGame(engine::FileStorage& storage, std::filesystem::path assetsFolder,
                           DataFolderAt dataFolder)
    : storage_(storage),
      platform_(assetsFolder),
      runtime_(platform_, 1),
      context_{options_, platform_, runtime_, storage_} {
    options_.assetsFolder = std::move(assetsFolder);
    options_.dataFolder = std::move(dataFolder.path);
}

HeadlessGame::~HeadlessGame() {
    // Runs before any member is destroyed, so the scene still has its context, runtime and data
    // folder.
    engine::Scene::Guard("headless game teardown", [&] { hooks_.TeardownScene(context_); });
}

void HeadlessGame::Start() {
    hooks_.Start(context_);
    // Both callbacks must be set before BuildScene, which builds through them.
    runtime_.SetSceneBuilder([&](engine::Runtime&) { hooks_.BuildScene(context_); });
    runtime_.SetSceneTeardown([&](engine::Runtime&) { hooks_.TeardownScene(context_); });
    runtime_.BuildScene();
    runner_.emplace(runtime_, platform_);
    AddGameVerbs(*runner_, hooks_);
    runner_->Frame();
}

game::GameController& HeadlessGame::controller() {
    return hooks_.scene()->gameController();
}

}  // namespace app
