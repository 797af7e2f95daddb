#include "game/rules/play_history.hpp"

#include <vector>

namespace game::rules {

void PlayHistory::Record(const Play& before) {
    undo_.push_back(before);
    if (undo_.size() > kMostSteps) {
        undo_.pop_front();
    }
    redo_.clear();
}

std::optional<Play> PlayHistory::Undo(const Play& now) {
    if (undo_.empty()) {
        return std::nullopt;
    }
    Play step = WithGhostsOf(std::move(undo_.back()), now);
    undo_.pop_back();
    redo_.push_back(now);
    return step;
}

std::optional<Play> PlayHistory::Redo(const Play& now) {
    if (redo_.empty()) {
        return std::nullopt;
    }
    Play step = WithGhostsOf(std::move(redo_.back()), now);
    redo_.pop_back();
    undo_.push_back(now);
    return step;
}

void PlayHistory::Clear() {
    undo_.clear();
    redo_.clear();
}

Play PlayHistory::WithGhostsOf(Play step, const Play& now) {
    std::vector<ObjectId> gone;
    for (const PlayPiece& piece : step.Pieces()) {
        if (piece.owner == PieceOwner::Hint) {
            gone.push_back(piece.id);
        }
    }
    for (const ObjectId id : gone) {
        step.Remove(id);
    }
    // The step goes on naming after the play it replaces: a name given since the step was
    // kept (to a piece the step takes away, maybe still on the screen) is never given again.
    step.NameAfter(now);
    // A ghost holds no cells, so keeping it, under its name, changes nothing else.
    for (const PlayPiece& ghost : now.Pieces()) {
        if (ghost.owner == PieceOwner::Hint) {
            step.Keep(ghost);
        }
    }
    return step;
}

}  // namespace game::rules
