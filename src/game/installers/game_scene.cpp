/*
 * Builds one game scene around a dependency container and takes it down again. Build makes the
 * bus, localisation, analytics and container, binds them, creates the fixed objects and then
 * starts the container's initialisation. Objects that carry components are injected as soon as
 * those are attached. Teardown works in the opposite direction, from the scene objects to the bus,
 * and the destructor runs it too.
 */
#include "game/installers/game_scene.hpp"

#include <utility>

#include "engine/camera/camera.hpp"
#include "engine/platform/platform.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/file_storage.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/storage/resource_store.hpp"
#include "game/analytics/analytics_service.hpp"
#include "game/camera/camera_controller.hpp"
#include "game/installers/game_installer.hpp"
#include "game/installers/game_settings_installer.hpp"
#include "game/installers/global_installer.hpp"
#include "game/level/stored_progress_controller.hpp"
#include "game/localization/localisation_system.hpp"
#include "game/main/game_controller.hpp"
#include "game/map/grig_controller.hpp"
#include "game/menu/elements/back_key_controller.hpp"
#include "game/menu/elements/saving_notice_controller.hpp"
#include "game/menu/menu_prefabs.hpp"
#include "game/screenshots/screen_conreoller.hpp"

namespace game {

GameScene::GameScene(engine::Runtime& runtime, engine::FileStorage& storage,
                     engine::PreferenceStore& prefs, engine::ResourceStore& resources,
                     GameSettingsInstaller& settings, std::filesystem::path dataFolder)
    : runtime_(runtime),
      storage_(storage),
      prefs_(prefs),
      resources_(resources),
      settings_(settings),
      dataFolder_{std::move(dataFolder)} {}

GameScene::~GameScene() {
    Teardown();
}

void GameScene::Build() {
    if (built_) {
        return;
    }
    // Set before the work starts, so a build that throws halfway is still cleared up by Teardown.
    // It is not set back, so a torn down scene cannot be built again.
    built_ = true;
    bus_ = std::make_unique<engine::SignalBus>();
    localisation_ = std::make_unique<LocalisationSystem>(
        prefs_, resources_, runtime_.platform().system.SystemLanguage());
    localisation_->Init();
    // An empty data folder is passed on as an empty path, not as a bare "analytics.jsonl" in the
    // working directory. A folder "data" gives "data/analytics.jsonl".
    analytics_ = std::make_unique<AnalyticsService>(
        storage_,
        dataFolder_.path.empty() ? std::filesystem::path() : dataFolder_.path / "analytics.jsonl");
    container_ = std::make_unique<engine::Container>();
    Bind();
    {
        // The fixed objects get their services before their first hook runs.
        engine::Scene::BuildScope scope(runtime_.scene());
        BuildFixedObjects();
    }
    // Comes after the build scope has closed, so the initialisation hooks find the camera and the
    // named parents in place.
    container_->Initialize();
}

void GameScene::Bind() {
    engine::Container& c = *container_;
    GlobalInstaller::InstallBindings(c);
    c.BindInstance(runtime_);
    c.BindInstance(runtime_.scene());
    c.BindInstance(runtime_.platform().presenter);
    c.BindInstance(runtime_.platform().sound);
    c.BindInstance(runtime_.platform().system);
    c.BindInstance(runtime_.random());
    c.BindInstance(storage_);
    c.BindInstance(prefs_);
    c.BindInstance(resources_);
    c.BindInstance(dataFolder_);
    c.BindInstance(*localisation_);
    c.BindInstance(*analytics_);
    settings_.InstallBindings(c);
    // The installer's constructor takes the setting records from the container, so the settings
    // must be bound before this statement.
    GameInstaller(c, MakeStartMenuMoreLevel(), MakeStartOptionMenu(), MakeGameMenu())
        .InstallBindings(c, *bus_);
}

void GameScene::BuildFixedObjects() {
    engine::Scene& scene = runtime_.scene();
    const bool debug = settings_.Setting.isDebug;

    engine::GameObject& camera = scene.CreateObject("Main Camera");
    camera.transform().SetPosition({4.0f, 5.5f, -10.0f});
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<CameraController>();
    if (debug) {
        camera.AddComponent<ScreenConreoller>();
    }
    // Injection follows the last AddComponent on the camera, so the debug component is covered as
    // well.
    container_->InjectTree(camera);

    // These parents are plain objects without components, so they need no injection. Creation
    // methods find them by name, so a renamed entry must be changed there too.
    for (const char* name : kParentNames) {
        scene.CreateObject(name);
    }
    engine::GameObject& backKey = scene.CreateObject("BackKey");
    backKey.AddComponent<BackKeyController>();
    container_->InjectTree(backKey);
    engine::GameObject& savingNotice = scene.CreateObject("SavingNotice");
    savingNotice.AddComponent<SavingNoticeController>();
    container_->InjectTree(savingNotice);
    engine::GameObject& stored = scene.CreateObject("StoredProgress");
    stored.AddComponent<StoredProgressController>();
    container_->InjectTree(stored);
    if (debug) {
        engine::GameObject& grid = scene.CreateObject("Grid");
        grid.AddComponent<GrigController>();
        container_->InjectTree(grid);
    }
}

void GameScene::Teardown() {
    // A scene that was not built has nothing to clear, and the destructor comes here again after
    // an explicit call.
    if (!built_ || tornDown_) {
        return;
    }
    tornDown_ = true;
    // Components hold pointers into services: the objects go first.
    runtime_.scene().Clear();
    // The container can still be null here if Build threw before making it.
    if (container_) {
        container_->Dispose();
    }
    // The container goes before the services bound in it, and those go in the reverse of the order
    // Build made them.
    container_.reset();
    analytics_.reset();
    localisation_.reset();
    bus_.reset();
}

GameController& GameScene::gameController() {
    // Valid between Build and Teardown; outside that span there is no container to ask.
    return container_->Resolve<GameController>();
}

}  // namespace game
