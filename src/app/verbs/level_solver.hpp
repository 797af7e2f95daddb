#pragma once

#include <string>

#include "game/rules/level/inventory_dto.hpp"
#include "game/rules/vector_int.hpp"

namespace game {
class TubeController;
}

namespace platform {
class ScenarioRunner;
}

namespace app {

class TracklayHooks;

// Lays the current level's stored solution as a player would: for every SIMPLE piece of the
// level file, in file order, it pulls the piece out of its inventory button, drags its origin
// onto the entry's cell, drops it and taps it until it shows the entry's rotation. Throws
// platform::ScenarioFailure when a step cannot be done (no level, no button, a piece that
// does not land or does not turn).
void SolveCurrentLevel(platform::ScenarioRunner& runner, TracklayHooks& hooks);

// Lays one piece as a player would: pulled out of its kind's inventory button, dropped with
// its origin on the entry's cell and tapped until it shows the entry's rotation, where it
// must fit (unless the route is complete and the train drives). Throws
// platform::ScenarioFailure when it does not land, turn or fit.
void LayPiece(platform::ScenarioRunner& runner, TracklayHooks& hooks,
              const game::InventoryDto& entry);

// Pulls a piece out of the named inventory button with a swipe and drags it until its origin
// lies on the cell, then drops it. The piece, or nullptr when it went back to the inventory.
// Throws platform::ScenarioFailure when the swipe pulls out nothing.
game::TubeController* PullOutAndDrop(platform::ScenarioRunner& runner, TracklayHooks& hooks,
                                     const std::string& button, game::Vector2Int cell);

}  // namespace app
