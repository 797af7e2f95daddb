#pragma once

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

}  // namespace app
