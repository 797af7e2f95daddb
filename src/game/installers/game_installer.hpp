#pragma once

#include <cstdint>

#include "engine/di/object_template.hpp"
#include "game/base/process_counters.hpp"
#include "game/rules/tube_type.hpp"

namespace engine {
class Container;
class GameObject;
class SignalBus;
}  // namespace engine

namespace game {

class CongradulationDialogController;
class CongradulationDialogParam;
class ConfirmDialogParam;
class InventoryItemController;
class LevelBtnParam;
class MenuButtonController;
class OptionDialogController;
class OptionDialogParam;
class OtherItemController;
class PathCreator;
class PathParam;
class PlaneController;
class PlaneParam;
class PortalController;
class PurchaseDialogController;
class PurchaseDialogParam;
class PortalCreateParam;
class RiverController;
class RiverCreateParam;
class StationController;
class StoneController;
class StoneCreateParam;
class TrainController;
class TrainCreateParam;
class TubeController;
class TubeCreateParam;
class TutorialController;
class TutorialParams;
class YesNoConfirmDialogController;
struct GameSetting;
struct PrefabSettings;
struct UIPrefabs;

// The composition root of the game scene: every service as a single instance, the menu
// factories, one object factory per kind of run-time object and the signals. The creation
// methods make each object from its template under its fixed parent, found by name.
class GameInstaller {
  public:
    // The three menu templates; the records are taken from the container (bound first).
    GameInstaller(engine::Container& container, engine::ObjectTemplate startMoreLevelsMenu,
                  engine::ObjectTemplate startOneButtonMenu, engine::ObjectTemplate gameMenu);

    // bus is bound as the scene's signal bus; it must outlive the container.
    void InstallBindings(engine::Container& container, engine::SignalBus& bus);

    // The names of the last piece or station, and the last inventory button, made in this
    // process; never reset (ProcessCounters holds them).
    static std::int32_t LastTubeNumber() { return ProcessCounters::Process().LastTubeNumber(); }
    static std::int32_t LastInventoryNumber() {
        return ProcessCounters::Process().LastInventoryNumber();
    }

    // ---- Creation methods ----
    static PortalController& CreatePortal(engine::Container& container,
                                          const PortalCreateParam& param);
    static StoneController& CreateStone(engine::Container& container,
                                        const StoneCreateParam& param);
    static RiverController& CreateRiver(engine::Container& container,
                                        const RiverCreateParam& param);
    static TubeController& CreateTube(engine::Container& container, const TubeCreateParam& param);
    static StationController& CreateStation(engine::Container& container,
                                            const TubeCreateParam& param);
    static TrainController& CreateTrain(engine::Container& container,
                                        const TrainCreateParam& param);
    static PathCreator& CreatePath(engine::Container& container, const PathParam& param);
    static PlaneController& CreatePlane(engine::Container& container, const PlaneParam& param);
    static MenuButtonController& CreateMenuBtn(engine::Container& container,
                                               const LevelBtnParam& param);
    static InventoryItemController& CreateInventorItem(engine::Container& container,
                                                       TubeType tubeType, std::int32_t count);
    static OtherItemController& CreateOtherItem(engine::Container& container);
    static YesNoConfirmDialogController& CreateConfirmDialog(engine::Container& container,
                                                             const ConfirmDialogParam& param);
    static PurchaseDialogController& CreatePurchaseDialog(engine::Container& container,
                                                          const PurchaseDialogParam& param);
    static CongradulationDialogController& CreateCongradulationDialog(
        engine::Container& container, const CongradulationDialogParam& param);
    static OptionDialogController& CreateOptionDialog(engine::Container& container,
                                                      const OptionDialogParam& param);
    static TutorialController& CreateTutorial(engine::Container& container,
                                              const TutorialParams& param);

    // The parent a dialog goes under: the start menu when it is shown, else the game menu.
    static engine::GameObject& DialogParent(engine::Container& container);
    // The parent of the tutorial runner: the game menu when it is shown, else the start menu.
    static engine::GameObject& TutorialParent(engine::Container& container);

  private:
    const UIPrefabs& prefabsUI;
    const PrefabSettings& prefabs;
    const GameSetting& _setting;
    engine::ObjectTemplate startMoreLevelsMenu;
    engine::ObjectTemplate startOneButtonMenu;
    engine::ObjectTemplate gameMenu;
};

}  // namespace game
