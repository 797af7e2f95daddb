/*
 * Hands each request about a piece to the service that can carry it out, with a fallback where
 * that service or component may be absent.
 */
#include "game/installers/game_piece_keeper.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/editor/removable.hpp"
#include "game/hint/hint_manager.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/route/checker_service.hpp"
#include "game/tube/tube_controller.hpp"

namespace game {

GamePieceKeeper::GamePieceKeeper(engine::Container& container)
    : _container(container), _inventoryManager(container), _checkerService(container) {}

void GamePieceKeeper::GiveBack(TubeController& piece) {
    _inventoryManager->PutToInventory(piece);
}

void GamePieceKeeper::TakeBackHint(TubeController& piece) {
    // The hint placer is looked up on each call and may be missing; the piece is then destroyed
    // directly, so it leaves the scene either way.
    if (HintManager* hints = _container.TryResolve<HintManager>()) {
        hints->RemoveHint(piece);
    } else {
        piece.scene().Destroy(piece.gameObject());
    }
}

void GamePieceKeeper::RemoveStation(TubeController& piece) {
    // A station without this component is given back to the inventory like an ordinary piece.
    if (Removable* removable = piece.gameObject().GetComponent<Removable>()) {
        removable->RemoveFromBoard();
    } else {
        GiveBack(piece);
    }
}

void GamePieceKeeper::CheckRoute() {
    _checkerService->Check();
}

}  // namespace game
