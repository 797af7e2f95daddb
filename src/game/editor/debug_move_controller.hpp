#pragma once

#include <vector>

#include "engine/core/math.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"
#include "game/rules/map_busy_weight.hpp"
#include "game/rules/vector_int.hpp"

namespace game {

class BoardObject;
class GameMapService;

// Developer mode: moves a board object that is not a track piece (station pieces drag
// themselves) by a pointer drag, a whole cell at a time. The object's cells and whether it may
// stand somewhere come from the level's play: it holds no cells while dragged; on release it
// takes its new cells when every one lies on the board and is free, otherwise it goes back to
// where the drag began (an object just made from the palette, which has no such place, is
// taken off the board). So the occupancy map always shows exactly the objects standing on it.
class DebugMoveController : public engine::Component, public engine::IInjectable {
  public:
    void Inject(engine::Container& container) override;
    void Start() override;
    void Update() override;

    // Pointer screen position when the drag began, the latest one, and the object's world
    // position when the drag began.
    engine::Vec3 tapPosition;
    engine::Vec3 finishPosition;
    engine::Vec3 startPosition;

    // The object is in hand (its BoardObject says so to whoever asks).
    bool InMove() const;
    // Frees the cells it holds: before the object is taken off the board.
    void ReleaseCells();

    // The weight the object writes: RIVER for a river tile, BUSY for the rest.
    MapBusyWeight Weight() const;

  private:
    void BeginDrag();
    void DragStep();
    void Drop();
    // The cells the object covers where it stands now.
    std::vector<Vector2Int> CurrentCells() const;
    bool CanStand(const std::vector<Vector2Int>& cells) const;
    void Hold(const std::vector<Vector2Int>& cells);
    void ShowVerdict(bool acceptable);
    void TakeOffBoard(const std::vector<Vector2Int>& cells);

    GameMapService* _gameMapService = nullptr;
    BoardObject* _board = nullptr;  // the object's name in the play

    // What the object held when the drag began, to take back when the drop is refused.
    std::vector<Vector2Int> heldBeforeDrag_;
    // The pictures' own colours, taken before the first wrong tint.
    std::vector<engine::Color> tints_;
};

}  // namespace game
