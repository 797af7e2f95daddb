#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/di/lazy.hpp"
#include "engine/scene/ref.hpp"
#include "game/editor/palette.hpp"
#include "game/menu/items_ui/inventory_item_controller.hpp"
#include "game/rules/level/inventory_dto.hpp"
#include "game/rules/piece_kinds.hpp"
#include "game/rules/tube_type.hpp"

namespace engine {
class Container;
}

namespace game {

class CheckerService;
class GameMapService;
class TubeController;
class TubeManager;
struct GameSetting;

// The pieces of the level the player still has to lay, per kind, and the row of buttons
// that shows them: one button per kind with a count above 0, in the order kinds first
// appear in the level (a kind that runs out and comes back takes its place again). In developer
// mode every kind shows 50 and the counts are never touched.
class InventoryManager {
  public:
    static constexpr std::int32_t DEBUG_COUNT = 50;

    explicit InventoryManager(engine::Container& container);

    // Replaces the whole inventory with the given pieces (an empty list empties it).
    void Unload(const std::vector<InventoryDto>& list);
    // Takes one piece of the kind out and makes it at the creation cell, following the
    // pointer. A kind with nothing left logs "No in inventory KIND" and makes nothing.
    void GetOutOfInventory(TubeType tubeType);
    // Gives the piece's kind back, removes the piece and has the route checked again; a kind
    // back from none gets its button again in its place in the row.
    void PutToInventory(TubeController& tubeController);
    // Shows what the play has left to lay, by TubeType code (a step taken back or done
    // again): each button its kind's count; a kind back from none gets its button again in
    // its place in the row, one down to none loses it. Developer mode keeps its row.
    void Follow(const std::array<std::int32_t, rules::kTubeTypeCodes>& left);

    // The count of a kind; 0 when it has no entry.
    std::int32_t Count(TubeType tubeType) const;
    // Kinds with their counts, in the order they were first added.
    const std::vector<std::pair<TubeType, std::int32_t>>& Inventory() const { return inventory; }
    // The buttons shown (destroyed ones already dropped), in row order.
    std::vector<InventoryItemController*> UiObjects() const;
    // The developer palette's buttons shown (exactly one palette after every load).
    std::vector<OtherItemController*> PaletteObjects() const;

  private:
    std::int32_t* Find(TubeType tubeType);
    InventoryItemController* FirstButton(TubeType tubeType);
    // Where the kind stands in the level's order (kinds it does not list come last).
    std::size_t Rank(TubeType tubeType) const;
    void AddButton(TubeType tubeType, std::int32_t count);

    const GameSetting& setting;
    engine::Lazy<TubeManager> _tubeManager;
    const GameSetting& _setting;
    engine::Lazy<InventoryItemController::Factory> inventoryItemFactory;
    engine::Lazy<CheckerService> _checkerService;
    engine::Lazy<GameMapService> _gameMapService;
    std::vector<std::pair<TubeType, std::int32_t>> inventory;
    std::vector<engine::Ref<InventoryItemController>> uiObjects;
    // The developer palette, renewed with the row on every load.
    Palette _palette;
};

}  // namespace game
