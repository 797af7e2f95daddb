#pragma once

#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"

namespace game {

class InventoryManager;
class TubeController;
struct GameSetting;

// Lets a board object be taken off the board with the secondary button. In play mode only
// the player's own pieces carry it, and taking one off gives it back to the inventory, so a
// level can never be left unsolvable. The developer's free removal belongs to the editor.
class Removable : public engine::Component, public engine::IInjectable {
  public:
    void Inject(engine::Container& container) override;
    void Update() override;

  private:
    bool PickedBySecondary() const;
    void RemoveInPlay();

    const GameSetting* _setting = nullptr;
    InventoryManager* _inventoryManager = nullptr;
};

}  // namespace game
