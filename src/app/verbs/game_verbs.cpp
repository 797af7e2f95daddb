// The game's scenario verbs, gathered from one table per area of the game.
#include "app/tracklay_hooks.hpp"
#include "app/verbs/verb_table.hpp"

namespace app {

void AddGameVerbs(platform::ScenarioRunner& runner, TracklayHooks& hooks) {
    // In this order the dump's fields come out as before: the game's state, the board, the
    // interface, hints and the tutorial.
    for (const VerbTable& table : {PlayVerbs(), BoardVerbs(), InterfaceVerbs(), EditorVerbs(),
                                   HintVerbs(), TutorialVerbs(), AidVerbs(), UndoVerbs()}) {
        AddVerbTable(runner, hooks, table);
    }
}

}  // namespace app
