#pragma once

#include <optional>

#include "app/options.hpp"
#include "engine/platform/platform.hpp"

namespace CLI {
class App;
}

namespace engine {
class FileStorage;
class GameObject;
class Runtime;
}  // namespace engine

namespace platform {
class ScenarioRunner;
}

namespace app {

// What a game hook may use once the run is set up.
struct AppContext {
    const Options& options;
    engine::Platform platform;
    engine::Runtime& runtime;
    // Every file of the run (levels, settings, texts, preferences, analytics, screenshots).
    engine::FileStorage& storage;
};

// How a game plugs into the executable. Every hook has a default, so an app with bare
// GameHooks runs an empty scene. Hooks run in this order: AddOptions (before parsing),
// RunCommand (after parsing, folders resolved), Start, BuildScene (at start and after
// every reload, TeardownScene before each reload), AddVerbs (headless, before the script).
class GameHooks {
  public:
    virtual ~GameHooks() = default;

    // Adds the game's flags (--debug, --level P/N, ...); the hooks keep their values.
    virtual void AddOptions(CLI::App& cli) { (void)cli; }
    // A command that runs instead of the game (a level check) returns its exit code.
    virtual std::optional<int> RunCommand(const Options& options, engine::FileStorage& storage) {
        (void)options;
        (void)storage;
        return std::nullopt;
    }
    // Once, with the platform and runtime made, before the first scene build.
    virtual void Start(AppContext& context) { (void)context; }
    // Fills the scene. The default is an empty world seen by the main camera.
    virtual void BuildScene(AppContext& context);
    virtual void TeardownScene(AppContext& context) { (void)context; }
    // Adds scenario verbs, expectations and dump fields.
    virtual void AddVerbs(platform::ScenarioRunner& runner) { (void)runner; }
};

// The "Main Camera" root: orthographic, fitted so nine board columns fill the screen width,
// looking at the board from (4, 5.5, -10).
engine::GameObject& BuildMainCamera(engine::Runtime& runtime);

}  // namespace app
