#pragma once

#include <optional>

#include "game/base/create_param.hpp"
#include "game/base/object_manager.hpp"
#include "game/rules/level/inventory_dto.hpp"
#include "game/tube/tube_controller.hpp"

namespace game {

// The track pieces on the board. Outside developer mode a load lays only the level's fixed
// and decorative pieces; the player's own go to the inventory.
class TubeManager : public ObjectManager<TubeController, InventoryDto, TubeCreateParam> {
  public:
    explicit TubeManager(engine::Container& container);

  protected:
    TubeCreateParam Convert(const InventoryDto& dto) override;
    bool ShouldCreate(const InventoryDto& dto) const override;
    std::optional<MapBusyWeight> CellWeight() const override { return std::nullopt; }
    bool IsPiece() const override { return true; }
    // A piece joins the play as the piece manager's (a hint placer's as a hint); it leaves it
    // when it is taken off the list.
    void Made(TubeController& made) override;
    void Leaving(TubeController& piece) override;
};

}  // namespace game
