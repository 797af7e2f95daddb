#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "game/rules/play.hpp"

namespace game::rules {

// Undo and redo of the player's actions on a play (a piece laid from the inventory, moved,
// turned, given back): the play as it was before each action, and as it was after each
// action undone. A new action empties what could be redone; a level's start and a restart
// begin a new history (Clear). Hint ghosts are never taken back nor brought back: whatever
// the step, the ghosts are those of the play now, under their names. A step brought back goes on
// naming after the play it replaces, so no name is given twice. Level pieces never move, so a
// step never changes them.
class PlayHistory {
  public:
    // The oldest steps go beyond this many.
    static constexpr std::size_t kMostSteps = 200;

    // Before the player acts: the play as it is now can be come back to.
    void Record(const Play& before);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The play as it was before the last action (now can be redone); nothing when there is
    // nothing to take back.
    std::optional<Play> Undo(const Play& now);
    // The play as it was before the last undo; nothing when there is nothing to redo.
    std::optional<Play> Redo(const Play& now);
    void Clear();

  private:
    // The step with the ghosts of `now` instead of its own.
    static Play WithGhostsOf(Play step, const Play& now);

    std::deque<Play> undo_;
    std::deque<Play> redo_;
};

}  // namespace game::rules
