#pragma once

#include "game/rules/play.hpp"

namespace game {

class InventoryManager;
class TubeManager;

// Makes the scene show a play brought back by undo or redo, without replaying anything: the
// player's pieces the play no longer has leave the board, those it has again are made where
// it has them (under their names in the play, as they lie), the others are put where it has
// them, turned and tinted by their state; the inventory shows what the play has left. Level
// pieces and hint ghosts are the same in every step and are left alone.
void FollowBoard(const rules::Play& play, TubeManager& tubes, InventoryManager& inventory);

}  // namespace game
