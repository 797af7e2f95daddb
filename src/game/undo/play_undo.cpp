#include "game/undo/play_undo.hpp"

#include <utility>

#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "game/flow/game_state_holder.hpp"
#include "game/flow/game_states.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/map/game_map_service.hpp"
#include "game/route/checker_service.hpp"
#include "game/settings/game_setting.hpp"
#include "game/tube/tube_manager.hpp"
#include "game/undo/board_follower.hpp"

namespace game {
namespace {

// Whether the player's pieces differ between two plays (what they are, where they lie, how
// they are turned, their state): what the player changed. The rest (the level's own pieces
// waking, hint ghosts) is no action of theirs.
bool PlayersPiecesDiffer(const rules::Play& a, const rules::Play& b) {
    auto ia = a.Pieces().begin();
    auto ib = b.Pieces().begin();
    const auto ea = a.Pieces().end();
    const auto eb = b.Pieces().end();
    while (true) {
        while (ia != ea && !ia->PlayersOwn()) {
            ++ia;
        }
        while (ib != eb && !ib->PlayersOwn()) {
            ++ib;
        }
        if (ia == ea || ib == eb) {
            return (ia == ea) != (ib == eb);
        }
        if (!(*ia == *ib)) {
            return true;
        }
        ++ia;
        ++ib;
    }
}

// The start station's piece names the board: every level built has new names.
rules::ObjectId BoardName(const rules::Play& play) {
    for (const rules::PlayPiece& piece : play.Pieces()) {
        if (piece.owner == rules::PieceOwner::Station) {
            return piece.id;
        }
    }
    return rules::kNoObject;
}

}  // namespace

PlayUndo::PlayUndo(engine::Container& container)
    : map_(container),
      tubes_(container),
      inventory_(container),
      checker_(container),
      state_(container),
      setting_(container.Resolve<GameSetting>()) {}

bool PlayUndo::AtRest(const rules::Play& play) {
    for (const rules::PlayPiece& piece : play.Pieces()) {
        if (piece.owner == rules::PieceOwner::Hint || piece.role == TubeProjectionType::HINT) {
            continue;
        }
        if (piece.Unlaid()) {
            return false;
        }
    }
    return true;
}

void PlayUndo::Watch() {
    const rules::Play& play = std::as_const(*map_).Play();
    const rules::ObjectId board = BoardName(play);
    if (board != board_) {
        history_.Clear();
        board_ = board;
        haveSettled_ = false;
    }
    if (board == rules::kNoObject || setting_.isDebug || !AtRest(play)) {
        return;
    }
    if (haveSettled_ && play == settled_) {
        return;
    }
    if (haveSettled_ && PlayersPiecesDiffer(settled_, play)) {
        history_.Record(settled_);
    }
    settled_ = play;
    haveSettled_ = true;
}

bool PlayUndo::Ready() const {
    return board_ != rules::kNoObject && !setting_.isDebug &&
           state_->State() == GameStates::LevelStart && AtRest(std::as_const(*map_).Play());
}

bool PlayUndo::Undo(engine::Scene& scene) {
    return Step(true, scene);
}

bool PlayUndo::Redo(engine::Scene& scene) {
    return Step(false, scene);
}

bool PlayUndo::Step(bool back, engine::Scene& scene) {
    Watch();
    if (!Ready()) {
        return false;
    }
    std::optional<rules::Play> step =
        back ? history_.Undo(map_->Play()) : history_.Redo(map_->Play());
    if (!step) {
        return false;
    }
    engine::Log::Info(back ? "Undo" : "Redo");
    Bring(std::move(*step), scene);
    return true;
}

void PlayUndo::Bring(rules::Play step, engine::Scene& scene) {
    rules::Play& play = map_->Play();
    play = std::move(step);
    FollowBoard(play, *tubes_, *inventory_);
    settled_ = play;
    haveSettled_ = true;
    // Checked once the pieces made again are awake, as a piece laid asks for it.
    checker_->StartDeferredCheck(scene);
}

}  // namespace game
