#pragma once

#include "engine/di/lazy.hpp"
#include "game/rules/play.hpp"
#include "game/rules/play_history.hpp"

namespace engine {
class Container;
class Scene;
}  // namespace engine

namespace game {

class CheckerService;
class GameMapService;
class GameStateHolder;
class InventoryManager;
class TubeManager;
struct GameSetting;

// Undo and redo of the player's actions on the board, kept on the level's play state: each
// time the board comes to rest after the player changed their pieces (a piece laid from the
// inventory, moved, turned, given back), the play as it was before goes into the history.
// Undo and redo bring a play back and make the scene show it: the pieces where it has them,
// the inventory's counts, the route checked again. Hint ghosts and level pieces are never
// taken back. A new level (a start, a restart) begins a new history; nothing is kept in
// developer mode, and nothing is taken back while the train drives or a piece is in the hand.
class PlayUndo {
  public:
    explicit PlayUndo(engine::Container& container);

    // Looks at the board: once every piece is at rest, a change to the player's pieces since
    // it last was becomes a step that can be taken back. Called every frame of play.
    void Watch();
    bool CanUndo() const { return Ready() && history_.CanUndo(); }
    bool CanRedo() const { return Ready() && history_.CanRedo(); }
    // Takes back the last action (false: nothing to take back now).
    bool Undo(engine::Scene& scene);
    // Does the last action taken back again (false: nothing to redo now).
    bool Redo(engine::Scene& scene);

    // Every piece at rest: none in the hand, none made and not yet laid.
    static bool AtRest(const rules::Play& play);

  private:
    // Playing a level outside developer mode, the train standing, every piece at rest.
    bool Ready() const;
    // Undo (back) or redo.
    bool Step(bool back, engine::Scene& scene);
    void Bring(rules::Play step, engine::Scene& scene);

    engine::Lazy<GameMapService> map_;
    engine::Lazy<TubeManager> tubes_;
    engine::Lazy<InventoryManager> inventory_;
    engine::Lazy<CheckerService> checker_;
    engine::Lazy<GameStateHolder> state_;
    const GameSetting& setting_;
    rules::PlayHistory history_;
    // The board as it last came to rest.
    rules::Play settled_;
    bool haveSettled_ = false;
    // Which level's board is watched: its start station's name in the play (a new level,
    // or the same one restarted, has new names).
    rules::ObjectId board_ = rules::kNoObject;
};

}  // namespace game
