/*
 * Watches each frame for a secondary press on its own object and, in play mode, gives the piece
 * back through its TubeController. Until Inject has run, Update does nothing.
 */
#include "game/base/removable.hpp"

#include "engine/di/container.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "game/installers/game_setting.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/tube/pointer_pick.hpp"
#include "game/tube/tube_controller.hpp"

namespace game {

void Removable::Inject(engine::Container& container) {
    _setting = &container.Resolve<GameSetting>();
    // May be null where no inventory is bound; RemoveInPlay then leaves the piece on the board.
    _inventoryManager = container.TryResolve<InventoryManager>();
}

void Removable::Update() {
    if (_setting == nullptr || _setting->isDebug || !PickedBySecondary()) {
        return;
    }
    RemoveInPlay();
}

bool Removable::PickedBySecondary() const {
    if (!runtime().input().secondaryDown) {
        return false;
    }
    // Every Removable sees the same press, so only the one on the picked object may act.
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

}  // namespace game
