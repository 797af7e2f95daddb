#pragma once

#include <vector>

#include "engine/di/lazy.hpp"
#include "game/rules/level/inventory_dto.hpp"
#include "game/tube/tube_manager.hpp"

namespace engine {
class Random;
}

namespace game {

class CountHintManager;
class PurchaseDialogs;

// Lays hints: ghosts of the level's own solution pieces, each in its cell and turn. A second
// piece manager with its own list, so hint pieces are never the player's pieces: they take
// no cells, join no route and are never saved.
class HintManager : public TubeManager {
  public:
    explicit HintManager(engine::Container& container);

    // The level's pieces to lay (SIMPLE and HINT entries, in file order) become the hints
    // still to show; the hint pieces laid so far go. Keeps its own copy of the list.
    void Unload(const std::vector<InventoryDto>& list);

    // Lays one hint piece, chosen at random among those not shown yet in this level, and
    // spends a hint: true. With none left to show it says so; with no hint owned it offers
    // hints for coins; either way it spends nothing: false.
    bool GetOutHint();

    // Spends one hint on this level without laying a piece (the marks of the pieces no
    // solution keeps): true. With no hint owned, offers hints for coins instead: false.
    bool SpendHint();
    // A hint was laid or spent since the level was loaded: its completion earns no star.
    bool HintSpentThisLevel() const { return hintSpent_; }

    // Takes a hint piece off the board (one dropped off it in developer mode).
    void RemoveHint(TubeController& piece);

    const std::vector<InventoryDto>& AvailableHints() const { return availableHints; }

  protected:
    void Made(TubeController& made) override;

  private:
    void OfferHints();

    engine::Lazy<PurchaseDialogs> _dialogManager;
    engine::Lazy<CountHintManager> _countHintManager;
    engine::Random& random_;
    std::vector<InventoryDto> availableHints;
    bool hintSpent_ = false;
};

}  // namespace game
