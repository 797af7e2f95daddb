#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/di/container.hpp"
#include "engine/di/signal_bus.hpp"
#include "game/settings/data_folder.hpp"

namespace engine {
class FileStorage;
class PreferenceStore;
class ResourceStore;
class Runtime;
}  // namespace engine

namespace game {

class AnalyticsService;
class GameController;
class GameSettingsInstaller;
class LocalisationSystem;

// One build of the game scene: the fixed objects (camera, the named parents of the board
// objects, the developer grid), the container with every binding, and the initialisation
// hooks, which open the start menu. Made again on every scene reload; only process-wide
// counters survive.
class GameScene {
  public:
    // Everything passed in outlives this scene. Every file the scene reads or writes goes
    // through storage.
    GameScene(engine::Runtime& runtime, engine::FileStorage& storage,
              engine::PreferenceStore& prefs, engine::ResourceStore& resources,
              GameSettingsInstaller& settings, std::filesystem::path dataFolder);
    // Tears down (see Teardown).
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // Builds the objects, binds and initialises. Call once.
    void Build();
    // Clears the scene first, then disposes the container: components hold pointers into
    // services. Safe to call twice.
    void Teardown();

    engine::Container& container() { return *container_; }
    GameController& gameController();
    const std::filesystem::path& dataFolder() const { return dataFolder_.path; }

    static constexpr const char* kParentNames[] = {"Tubes",  "Stones", "Rivers", "Portals",
                                                   "Trains", "Paths",  "Planes"};

  private:
    void BuildFixedObjects();
    void Bind();

    engine::Runtime& runtime_;
    engine::FileStorage& storage_;
    engine::PreferenceStore& prefs_;
    engine::ResourceStore& resources_;
    GameSettingsInstaller& settings_;
    DataFolder dataFolder_;
    std::unique_ptr<engine::SignalBus> bus_;
    std::unique_ptr<LocalisationSystem> localisation_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<engine::Container> container_;
    bool built_ = false;
    bool tornDown_ = false;
};

}  // namespace game
