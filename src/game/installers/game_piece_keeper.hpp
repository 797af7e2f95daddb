#pragma once

#include "engine/di/lazy.hpp"
#include "game/tube/piece_keeper.hpp"

namespace engine {
class Container;
}

namespace game {

class CheckerService;
class HintManager;
class InventoryManager;

// The piece's keeper as the game has it: the inventory takes pieces back, the hint placer its
// hints, the editor's removal a station, and the route check service checks.
class GamePieceKeeper : public PieceKeeper {
  public:
    explicit GamePieceKeeper(engine::Container& container);

    void GiveBack(TubeController& piece) override;
    void TakeBackHint(TubeController& piece) override;
    void RemoveStation(TubeController& piece) override;
    void CheckRoute() override;

  private:
    engine::Container& _container;
    engine::Lazy<InventoryManager> _inventoryManager;
    engine::Lazy<CheckerService> _checkerService;
};

}  // namespace game
