#pragma once

#include <nlohmann/json.hpp>
#include <span>

namespace platform {
class ScenarioArgs;
class ScenarioRunner;
}  // namespace platform

namespace app {

class TracklayHooks;

// One scenario verb (or expectation) of the game: its name in a script and what it does,
// with the runner and the game's hooks at hand.
struct GameVerb {
    using Run = void (*)(platform::ScenarioRunner&, TracklayHooks&, const platform::ScenarioArgs&);
    const char* name;
    Run run;
};

// The verbs, expectations and dump fields of one area of the game.
struct VerbTable {
    using Dump = void (*)(platform::ScenarioRunner&, TracklayHooks&, nlohmann::ordered_json&);
    std::span<const GameVerb> verbs;
    std::span<const GameVerb> expectations;
    Dump dump = nullptr;
};

// The areas, each in its own file: playing levels, the interface by name, the board, the
// editor, hints, the tutorial, the play aids with the sound, and undo.
VerbTable PlayVerbs();
VerbTable InterfaceVerbs();
VerbTable BoardVerbs();
VerbTable EditorVerbs();
VerbTable HintVerbs();
VerbTable TutorialVerbs();
VerbTable AidVerbs();
VerbTable UndoVerbs();

// Adds a table's verbs, expectations and dump field to the runner.
void AddVerbTable(platform::ScenarioRunner& runner, TracklayHooks& hooks, const VerbTable& table);

}  // namespace app
