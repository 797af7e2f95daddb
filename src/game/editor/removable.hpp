#pragma once

#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Container;
}

namespace game {

class InventoryManager;
class TubeController;
struct GameSetting;

// Lets a board object be taken off the board with the secondary button. In play mode only
// the player's own pieces carry it, and taking one off gives it back to the inventory, so a
// level can never be left unsolvable. In developer mode every board object carries it and
// is removed outright: its manager takes it off the board (its cells freed) and destroys it.
class Removable : public engine::Component, public engine::IInjectable {
  public:
    void Inject(engine::Container& container) override;
    void Update() override;

    // The developer's removal: asks the manager of each kind on the object (piece, station,
    // obstacle, engine or wagon, river tile, portal) to take it off the board.
    void RemoveFromBoard();

  private:
    bool PickedBySecondary() const;
    void RemoveInPlay();

    const GameSetting* _setting = nullptr;
    InventoryManager* _inventoryManager = nullptr;
    engine::Container* _container = nullptr;
};

}  // namespace game
