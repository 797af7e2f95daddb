/*
 * Wires the game together: InstallBindings registers the services, factories and signals, and the
 * static Create functions build scene objects when a factory is called. A creator finds its parent
 * in the menu scene by name, instantiates a prefab under it, then places or initialises the new
 * component. The named parents must therefore be in the scene before a creator runs, or FindParent
 * throws. Dialogs and tutorials pick their parent by which menu is present.
 */
#include "game/installers/game_installer.hpp"

#include <string>
#include <utility>

#include "engine/core/errors.hpp"
#include "engine/di/container.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/platform/platform.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/storage/resource_store.hpp"
#include "game/audio/mic_audio_player.hpp"
#include "game/audio/music_player.hpp"
#include "game/audio/sound_cues.hpp"
#include "game/base/create_param.hpp"
#include "game/editor/editor_components.hpp"
#include "game/editor/other_item_controller.hpp"
#include "game/hint/count_hint_manager.hpp"
#include "game/hint/hint_executed_signal.hpp"
#include "game/hint/hint_manager.hpp"
#include "game/installers/game_dialog_watch.hpp"
#include "game/installers/game_piece_keeper.hpp"
#include "game/installers/game_title_screen.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/level/daily_level_service.hpp"
#include "game/level/level_load_manager.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/level_package_manager.hpp"
#include "game/level/level_stars.hpp"
#include "game/level/signal/level_complete_signal.hpp"
#include "game/level/signal/reset_progress_signal.hpp"
#include "game/main/game_controller.hpp"
#include "game/map/game_map_service.hpp"
#include "game/menu/custom_menu_factory.hpp"
#include "game/menu/dialog/congradulation_dialog_controller.hpp"
#include "game/menu/dialog/dialog_manager.hpp"
#include "game/menu/dialog/option_dialog_controller.hpp"
#include "game/menu/dialog/purchase_dialog_controller.hpp"
#include "game/menu/dialog/yes_no_confirm_dialog_controller.hpp"
#include "game/menu/items_ui/inventory_item_controller.hpp"
#include "game/menu/items_ui/menu_button_controller.hpp"
#include "game/menu/menu_manager.hpp"
#include "game/menu/menu_scene.hpp"
#include "game/menu/menus/game_menu.hpp"
#include "game/menu/menus/start_menu.hpp"
#include "game/money/money_service.hpp"
#include "game/money/price_manager.hpp"
#include "game/money/purchase_manager.hpp"
#include "game/money/signal/money_change_signal.hpp"
#include "game/money/signal/purchase_hint_signal.hpp"
#include "game/money/signal/purchase_package_signal.hpp"
#include "game/money/signal/purchase_wagon_signal.hpp"
#include "game/path/path_creator.hpp"
#include "game/path/path_factory.hpp"
#include "game/path/path_param.hpp"
#include "game/plane/plane_controller.hpp"
#include "game/plane/plane_manager.hpp"
#include "game/portal/portal_controller.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/river/river_controller.hpp"
#include "game/river/river_manager.hpp"
#include "game/route/checker_service.hpp"
#include "game/settings/data_folder.hpp"
#include "game/settings/game_setting.hpp"
#include "game/settings/prefab_settings.hpp"
#include "game/settings/price_setting.hpp"
#include "game/settings/ui_prefabs.hpp"
#include "game/stone/stone_controller.hpp"
#include "game/stone/stone_manager.hpp"
#include "game/train/train_controller.hpp"
#include "game/train/train_create_param.hpp"
#include "game/train/train_manager.hpp"
#include "game/train/train_speed.hpp"
#include "game/tube/station_controller.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"
#include "game/tutorial/data/tutorial_params.hpp"
#include "game/tutorial/tutorial_controller.hpp"
#include "game/undo/play_undo.hpp"

namespace game {
namespace {

// The dialog and tutorial creators find the menus by these names. If a menu's object were named
// otherwise, they would find no parent and throw.
constexpr const char* kStartMenuName = "StartMenu(Clone)";
constexpr const char* kGameMenuName = "GameMenu(Clone)";

// Turns a missing parent into an exception that names it, so the creators can take the address of
// the result without a null check.
engine::GameObject& FindParent(engine::Scene& scene, const char* name) {
    engine::GameObject* parent = scene.Find(name);
    if (parent == nullptr) {
        throw engine::InvalidOperation(std::string("No scene object named ") + name);
    }
    return *parent;
}

// One cell is one scene unit: cell (3, 2) with z -1.5 becomes the point (3, 2, -1.5).
engine::Vec3 At(Vector2Int cell, float z) {
    return {static_cast<float>(cell.x), static_cast<float>(cell.y), z};
}

// Instantiates under the named parent and places the new object at its cell and depth.
template <class C>
C& MakeAt(engine::Container& container, const CreateParam& param, const char* parentName, float z) {
    engine::Scene& scene = MenuScene(container);
    // The parent is looked up while the arguments are evaluated, so a missing one throws before
    // anything is instantiated and leaves no stray object behind.
    C& made =
        container.InstantiateComponent<C>(scene, param.Prefab(), &FindParent(scene, parentName));
    made.transform().SetPosition(At(param.Position(), z));
    return made;
}

// Services made from parts the container does not construct itself.
std::unique_ptr<LevelLoadManager> MakeLevelLoadManager(engine::Container& c) {
    // The folder path and the language are plain values held by other services, so they are read
    // out here. The language is asked for once, when the loader is made.
    engine::System& system = c.Resolve<engine::System>();
    return std::make_unique<LevelLoadManager>(
        c.Resolve<GameSetting>(), c.Resolve<engine::PreferenceStore>(),
        c.Resolve<engine::ResourceStore>(), c.Resolve<DataFolder>().path,
        c.Resolve<engine::Random>(), system.SystemLanguage());
}

// A package is judged by the catalogue too: one whose folder holds no level is not for sale.
std::unique_ptr<LevelPackageManager> MakeLevelPackageManager(engine::Container& c) {
    return std::make_unique<LevelPackageManager>(
        c.Resolve<MoneyService>(), c.Resolve<PriceSetting>(), c.Resolve<engine::PreferenceStore>(),
        [&c](LevelPackage package) {
            // The loader is resolved at each question, not when the package manager is made, so
            // making the manager does not itself require the levels. The callback keeps a
            // reference to the container, which must outlive the manager.
            const LevelLoadManager::LevelMap& levels = c.Resolve<LevelLoadManager>().Levels();
            const auto found = levels.find(package);
            // A package missing from the map and one mapped to an empty list give the same answer:
            // no levels.
            return found != levels.end() && !found->second.empty();
        });
}

}  // namespace

// UIPrefabs, PrefabSettings and GameSetting are resolved right here, so they must be bound before
// the installer is constructed; InstallBindings does not bind them. The three menu templates are
// moved in and handed on to the menu factories later.
GameInstaller::GameInstaller(engine::Container& container,
                             engine::ObjectTemplate startMoreLevelsMenu_,
                             engine::ObjectTemplate startOneButtonMenu_,
                             engine::ObjectTemplate gameMenu_)
    : prefabsUI(container.Resolve<UIPrefabs>()),
      prefabs(container.Resolve<PrefabSettings>()),
      _setting(container.Resolve<GameSetting>()),
      startMoreLevelsMenu(std::move(startMoreLevelsMenu_)),
      startOneButtonMenu(std::move(startOneButtonMenu_)),
      gameMenu(std::move(gameMenu_)) {}

// Services that are not part of the game yet (hints) join this list, in their places, when
// they come.
void GameInstaller::InstallBindings(engine::Container& container, engine::SignalBus& bus) {
    container.BindSingle<MenuManager>();

    // The start menu is chosen once, while binding: a later change of isDebug does not swap the
    // template. Both menu factories need an ObjectTemplate, so each template is bound for its own
    // factory alone, not for the whole container.
    container.BindFor<CustomMenuFactory<StartMenu>, engine::ObjectTemplate>(
        _setting.isDebug ? startMoreLevelsMenu : startOneButtonMenu);
    container.BindFactoryTo<Menu<StartMenu>::Factory, CustomMenuFactory<StartMenu>>();
    container.BindFor<CustomMenuFactory<GameMenu>, engine::ObjectTemplate>(gameMenu);
    container.BindFactoryTo<Menu<GameMenu>::Factory, CustomMenuFactory<GameMenu>>();

    container.BindSingle<LevelLoadManager>(MakeLevelLoadManager);
    container.BindSingle<PurchaseManager>();
    container.BindSingle<LevelPackageManager, PackageStock>(MakeLevelPackageManager);
    // The types after the first are interfaces to the same single object. ResolveGameState and the
    // hint button ask for GameStateHolder and so reach this controller without knowing its class.
    container.BindSingle<GameController, GameStateHolder, GameFlow>();
    container.BindSingle<CheckerService>();
    container.BindSingle<GamePieceKeeper, PieceKeeper>();
    container.BindSingle<TubeManager>();
    // HintManager is a TubeManager too, but it is bound under its own type only, so asking for
    // TubeManager still gives the manager of the player's pieces.
    container.BindSingle<HintManager>();
    container.BindSingle<TrainManager, WagonCountSource, WagonStock>();
    container.BindSingle<TrainSpeed>();
    // The wagon count is taken through WagonCountSource, the interface under which TrainManager is
    // bound above, so prices do not depend on the train code.
    container.BindSingle<PriceManager>([](engine::Container& c) {
        return std::make_unique<PriceManager>(c.Resolve<PriceSetting>(),
                                              c.Resolve<WagonCountSource>());
    });
    // This maker needs the SignalBus, which is bound only near the end of this function, so it
    // counts on being run after that point.
    container.BindSingle<MoneyService>([](engine::Container& c) {
        return std::make_unique<MoneyService>(c.Resolve<engine::PreferenceStore>(),
                                              c.Resolve<engine::SignalBus>());
    });
    // HintManager reaches the dialogs lazily through PurchaseDialogs; this line makes
    // DialogManager the one that answers.
    container.BindSingle<DialogManager, PurchaseDialogs>();
    container.BindSingle<GameDialogWatch, DialogWatch>();
    container.BindSingle<GameTitleScreen, TitleScreen>();
    // The map service is given the address of the menu scene, so that scene must exist by the time
    // the service is made.
    container.BindSingle<GameMapService>([](engine::Container& c) {
        return std::make_unique<GameMapService>(c.Resolve<GameSetting>(),
                                                c.Resolve<engine::Random>(), &MenuScene(c));
    });
    container.BindSingle<InventoryManager>();
    container.BindSingle<PlayUndo>();
    container.BindSingle<PlaneManager>();
    container.BindSingle<LevelManager>();
    container.BindSingle<StoneManager>();
    container.BindSingle<RiverManager>();
    container.BindSingle<PortalManager>();
    container.BindSingle<StationManager>();
    // The editor's removal and free movement on what the managers make.
    container.BindSingle<EditorComponents, ModeComponents>();
    // Hints added through HintStock land in the same stored count that the hint button shows and
    // HintManager spends.
    container.BindSingle<CountHintManager, HintStock>();
    container.BindSingle<LevelStars>();
    container.BindSingle<DailyLevelService>();

    container.BindSingle<MicAudioPlayer>();
    container.BindSingle<MusicPlayer>();
    container.BindSingle<SoundCues>();

    // From here on the bindings are factories: each call runs the named static creator and makes a
    // new object. The creator's parameters after the container must match what the factory is
    // called with.
    container.BindFactory<PortalController::Factory>(CreatePortal);
    container.BindFactory<StoneController::Factory>(CreateStone);
    container.BindFactory<RiverController::Factory>(CreateRiver);
    container.BindFactory<TubeController::Factory>(CreateTube);
    container.BindFactory<StationController::Factory>(CreateStation);
    container.BindFactory<TrainController::Factory>(CreateTrain);
    container.BindFactory<PathFactory>(CreatePath);
    container.BindFactory<PlaneController::Factory>(CreatePlane);
    container.BindFactory<MenuButtonController::Factory>(CreateMenuBtn);
    container.BindFactory<InventoryItemController::Factory>(CreateInventorItem);
    container.BindFactory<OtherItemController::Factory>(CreateOtherItem);
    container.BindFactory<YesNoConfirmDialogController::Factory>(CreateConfirmDialog);
    container.BindFactory<PurchaseDialogController::Factory>(CreatePurchaseDialog);
    container.BindFactory<CongradulationDialogController::Factory>(CreateCongradulationDialog);
    container.BindFactory<OptionDialogController::Factory>(CreateOptionDialog);
    container.BindFactory<TutorialController::Factory>(CreateTutorial);

    // The bus belongs to the caller and is bound as it is, so it has to live as long as the
    // services and components that use it.
    container.BindInstance<engine::SignalBus>(bus);
    // The hint button, for one, fires HintExecutedSignal and listens for PurchaseHintSignal. A new
    // signal type needs its declaration added here.
    bus.DeclareSignal<ResetProgressSignal>();
    bus.DeclareSignal<LevelCompleteSignal>();
    bus.DeclareSignal<HintExecutedSignal>();
    bus.DeclareSignal<PurchasePackageSignal>();
    bus.DeclareSignal<PurchaseWagonSignal>();
    bus.DeclareSignal<PurchaseHintSignal>();
    bus.DeclareSignal<MoneyChangeSignal>();
}

PortalController& GameInstaller::CreatePortal(engine::Container& container,
                                              const PortalCreateParam& param) {
    // Portals get a depth of -1.5, while stones, rivers and trains are placed at 0.
    PortalController& portal = MakeAt<PortalController>(container, param, "Portals", -1.5f);
    portal.SetRotate(param.Rotation());
    return portal;
}

StoneController& GameInstaller::CreateStone(engine::Container& container,
                                            const StoneCreateParam& param) {
    // A stone takes only its prefab, cell and depth from here; unlike portals and rivers, no
    // rotation is applied.
    return MakeAt<StoneController>(container, param, "Stones", 0.0f);
}

RiverController& GameInstaller::CreateRiver(engine::Container& container,
                                            const RiverCreateParam& param) {
    RiverController& river = MakeAt<RiverController>(container, param, "Rivers", 0.0f);
    // The turn is set after placing, because MakeAt handles only the position.
    river.SetRotate(param.Rotation());
    return river;
}

TubeController& GameInstaller::CreateTube(engine::Container& container,
                                          const TubeCreateParam& param) {
    // A hint takes no cell and can lie where a player's piece lies, so hint pieces have a depth
    // constant of their own.
    const float z = param.Projection() == TubeProjectionType::HINT
                        ? static_cast<float>(TubeController::TUBE_HINT_Z)
                        : static_cast<float>(TubeController::TUBE_Z);
    TubeController& tube = MakeAt<TubeController>(container, param, "Tubes", z);
    tube.SetRotate(param.Rotation());
    tube.SetProjection(param.Projection());
    // The kind comes from the template, which fixes it, not from the record.
    tube.gameObject().SetName("Obj_" + TubeTypeExtension::ToString(tube.GetTubeType()) + "_" +
                              std::to_string(ProcessCounters::Process().NextTubeNumber()));
    // The piece stays in the scene and the caller gets a reference, which must not be used once
    // the object is destroyed, as HintManager::RemoveHint may do.
    return tube;
}

StationController& GameInstaller::CreateStation(engine::Container& container,
                                                const TubeCreateParam& param) {
    // Stations hang under the same "Tubes" parent as ordinary pieces, but at depth 0 instead of
    // TUBE_Z.
    StationController& station = MakeAt<StationController>(container, param, "Tubes", 0.0f);
    TubeController& tube = station.Tube();
    tube.SetRotate(param.Rotation());
    // A station's piece is STATIC whatever projection the parameter carries; only its prefab, cell
    // and rotation are used.
    tube.SetProjection(TubeProjectionType::STATIC);
    // The number comes from the counter that also numbers the tubes, so stations and tubes share
    // one sequence and differ by the "St_" and "Obj_" prefixes.
    station.gameObject().SetName("St_" + StationTypeExtension::ToString(station.GetStationType()) +
                                 "_" + std::to_string(ProcessCounters::Process().NextTubeNumber()));
    return station;
}

TrainController& GameInstaller::CreateTrain(engine::Container& container,
                                            const TrainCreateParam& param) {
    // Only the prefab and the cell are applied here; anything else a new train needs is up to the
    // caller.
    return MakeAt<TrainController>(container, param, "Trains", 0.0f);
}

PathCreator& GameInstaller::CreatePath(engine::Container& container, const PathParam& param) {
    engine::Scene& scene = MenuScene(container);
    // A path is laid out by its points rather than put in a cell, so MakeAt does not fit: the
    // prefab is always the one from the settings, and SetPoints gives the shape.
    PathCreator& path = container.InstantiateComponent<PathCreator>(
        scene, container.Resolve<PrefabSettings>().pathPrefab, &FindParent(scene, "Paths"));
    path.SetPoints(param.Points());
    return path;
}

PlaneController& GameInstaller::CreatePlane(engine::Container& container, const PlaneParam& param) {
    // Planes are placed at depth 7, apart from the board's pieces.
    return MakeAt<PlaneController>(container, param, "Planes", 7.0f);
}

MenuButtonController& GameInstaller::CreateMenuBtn(engine::Container& container,
                                                   const LevelBtnParam& param) {
    engine::Scene& scene = MenuScene(container);
    // The button goes under the object named "Content", so the menu that holds it must be in the
    // scene before buttons are made.
    MenuButtonController& button = container.InstantiateComponent<MenuButtonController>(
        scene, container.Resolve<UIPrefabs>().menuButtonPrefab, &FindParent(scene, "Content"));
    button.Init(param);
    return button;
}

InventoryItemController& GameInstaller::CreateInventorItem(engine::Container& container,
                                                           TubeType tubeType, std::int32_t count) {
    engine::Scene& scene = MenuScene(container);
    InventoryItemController& item = container.InstantiateComponent<InventoryItemController>(
        scene, container.Resolve<UIPrefabs>().InventoryItem,
        &FindParent(scene, "InventoryContent"));
    item.Init(tubeType, count);
    // The type in the name is read back from the item, so Init has to run first. The number comes
    // from a counter separate from that of the tubes.
    item.gameObject().SetName("Inv_" + TubeTypeExtension::ToString(item.GetTubeType()) + "_" +
                              std::to_string(ProcessCounters::Process().NextInventoryNumber()));
    return item;
}

OtherItemController& GameInstaller::CreateOtherItem(engine::Container& container) {
    engine::Scene& scene = MenuScene(container);
    // These share the "InventoryContent" parent with the tube items, but take no parameter and get
    // no Init here, so the caller has to set them up.
    return container.InstantiateComponent<OtherItemController>(
        scene, container.Resolve<UIPrefabs>().OtherItem, &FindParent(scene, "InventoryContent"));
}

// The start menu wins when both menus are in the scene; the game menu is the fallback. With
// neither there, the exception names the game menu.
engine::GameObject& GameInstaller::DialogParent(engine::Container& container) {
    engine::Scene& scene = MenuScene(container);
    if (engine::GameObject* start = scene.Find(kStartMenuName)) {
        return *start;
    }
    return FindParent(scene, kGameMenuName);
}

// The reverse order of DialogParent: with both menus in the scene a tutorial goes under the game
// menu while a dialog goes under the start menu. With neither, the exception names the start menu.
engine::GameObject& GameInstaller::TutorialParent(engine::Container& container) {
    engine::Scene& scene = MenuScene(container);
    if (engine::GameObject* game = scene.Find(kGameMenuName)) {
        return *game;
    }
    return FindParent(scene, kStartMenuName);
}

YesNoConfirmDialogController& GameInstaller::CreateConfirmDialog(engine::Container& container,
                                                                 const ConfirmDialogParam& param) {
    // DialogParent is evaluated before the instantiation, so with no menu in the scene it throws
    // and no dialog is left half made.
    YesNoConfirmDialogController& dialog =
        container.InstantiateComponent<YesNoConfirmDialogController>(
            MenuScene(container), container.Resolve<UIPrefabs>().ConfirmDialog,
            &DialogParent(container));
    dialog.Init(param);
    return dialog;
}

PurchaseDialogController& GameInstaller::CreatePurchaseDialog(engine::Container& container,
                                                              const PurchaseDialogParam& param) {
    PurchaseDialogController& dialog = container.InstantiateComponent<PurchaseDialogController>(
        MenuScene(container), container.Resolve<UIPrefabs>().PurchaseDialog,
        &DialogParent(container));
    // Init comes after instantiation because the parameter is not passed to InstantiateComponent;
    // until this call the dialog has none of its data.
    dialog.Init(param);
    return dialog;
}

CongradulationDialogController& GameInstaller::CreateCongradulationDialog(
    engine::Container& container, const CongradulationDialogParam& param) {
    // The parent follows the same rule as the other dialogs, so this one lands in the game menu
    // only when no start menu is in the scene.
    CongradulationDialogController& dialog =
        container.InstantiateComponent<CongradulationDialogController>(
            MenuScene(container), container.Resolve<UIPrefabs>().CongradulationDialog,
            &DialogParent(container));
    dialog.Init(param);
    return dialog;
}

OptionDialogController& GameInstaller::CreateOptionDialog(engine::Container& container,
                                                          const OptionDialogParam& param) {
    engine::Scene& scene = MenuScene(container);
    // Unlike the other dialogs, this one has no fallback: it belongs to the start menu, and asking
    // for it while only the game menu is there throws.
    OptionDialogController& dialog = container.InstantiateComponent<OptionDialogController>(
        scene, container.Resolve<UIPrefabs>().OptionDialog, &FindParent(scene, kStartMenuName));
    dialog.Init(param);
    return dialog;
}

TutorialController& GameInstaller::CreateTutorial(engine::Container& container,
                                                  const TutorialParams& param) {
    // A tutorial created during play hangs under the game menu, and under the start menu only when
    // there is no game menu.
    TutorialController& tutorial = container.InstantiateComponent<TutorialController>(
        MenuScene(container), container.Resolve<UIPrefabs>().Tutorial, &TutorialParent(container));
    tutorial.Init(param);
    return tutorial;
}

}  // namespace game
