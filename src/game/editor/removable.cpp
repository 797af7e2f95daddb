#include "game/editor/removable.hpp"

#include "engine/di/container.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "game/hint/hint_manager.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/map/pointer_pick.hpp"
#include "game/portal/portal_controller.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/river/river_controller.hpp"
#include "game/river/river_manager.hpp"
#include "game/settings/game_setting.hpp"
#include "game/stone/stone_controller.hpp"
#include "game/stone/stone_manager.hpp"
#include "game/train/train_controller.hpp"
#include "game/train/train_manager.hpp"
#include "game/tube/station_controller.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"

namespace game {

void Removable::Inject(engine::Container& container) {
    _container = &container;
    _setting = &container.Resolve<GameSetting>();
    _inventoryManager = container.TryResolve<InventoryManager>();
}

void Removable::Update() {
    if (_setting == nullptr || !PickedBySecondary()) {
        return;
    }
    if (_setting->isDebug) {
        RemoveFromBoard();
    } else {
        RemoveInPlay();
    }
}

bool Removable::PickedBySecondary() const {
    if (!runtime().input().secondaryDown) {
        return false;
    }
    return PickUnderPointer(runtime()) == &gameObject();
}

// Only the player's own pieces go back; the level's fixed pieces stay where they are.
void Removable::RemoveInPlay() {
    TubeController* tube = gameObject().GetComponent<TubeController>();
    if (tube == nullptr || _inventoryManager == nullptr ||
        tube->Projection() != TubeProjectionType::SIMPLE) {
        return;
    }
    tube->GiveBack();
}

void Removable::RemoveFromBoard() {
    if (_container == nullptr || destroyed()) {
        return;
    }
    // Each manager takes its object out of the level's play as it takes it off its list,
    // which frees the object's cells.
    engine::GameObject& object = gameObject();
    // A hint piece was laid by the hint placer, which alone knows it.
    if (const TubeController* tube = object.GetComponent<TubeController>();
        tube != nullptr && tube->Projection() == TubeProjectionType::HINT) {
        _container->Resolve<HintManager>().Remove(*this);
        return;
    }
    const bool station = object.GetComponent<StationController>() != nullptr;
    // A station's piece belongs to the station, not to the piece manager.
    if (!station && object.GetComponent<TubeController>() != nullptr) {
        _container->Resolve<TubeManager>().Remove(*this);
    }
    if (station) {
        _container->Resolve<StationManager>().Remove(*this);
    }
    if (object.GetComponent<StoneController>() != nullptr) {
        _container->Resolve<StoneManager>().Remove(*this);
    }
    if (object.GetComponent<TrainController>() != nullptr) {
        _container->Resolve<TrainManager>().Remove(*this);
    }
    if (object.GetComponent<RiverController>() != nullptr) {
        _container->Resolve<RiverManager>().Remove(*this);
    }
    // Portals go through their own manager too: a portal left behind with its cell freed
    // would be a ghost the route check still jumps through.
    if (object.GetComponent<PortalController>() != nullptr) {
        _container->Resolve<PortalManager>().Remove(*this);
    }
}

}  // namespace game
