#pragma once

namespace game {

class TubeController;

// What the game around a track piece does for it: takes it back when it leaves the board,
// and checks the route once it is set. The piece asks through this alone, so it knows none of
// the services that do it (the inventory, the hint placer, the editor, the route check); the
// composition root binds them.
class PieceKeeper {
  public:
    virtual ~PieceKeeper() = default;
    // The player's piece goes back to the inventory (dropped off the board, given back).
    virtual void GiveBack(TubeController& piece) = 0;
    // A hint piece dropped off the board in the editor goes back to the hint placer.
    virtual void TakeBackHint(TubeController& piece) = 0;
    // A station's piece dropped off the board in the editor: the station is taken away.
    virtual void RemoveStation(TubeController& piece) = 0;
    // The route check, run now (the piece asks one frame after it is set).
    virtual void CheckRoute() = 0;
};

}  // namespace game
