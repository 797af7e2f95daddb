#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "game/rules/board.hpp"
#include "game/rules/level/tube_level.hpp"
#include "game/rules/level_board.hpp"
#include "game/rules/route.hpp"
#include "game/rules/shape_table.hpp"
#include "game/rules/tube_state.hpp"

namespace game::rules {

// A board object's name in a play: handed out in order and never given twice, so a name kept
// by something that went away (an object destroyed after a reload) names nothing.
using ObjectId = std::int32_t;
inline constexpr ObjectId kNoObject = -1;

// Whose a piece is: the piece manager's (it takes part in the route check), a station's own
// piece (the stations, start first), or a hint ghost (no cells, no route).
enum class PieceOwner : std::uint8_t { Track, Station, Hint };

// The fixed board objects: they hold the cells they are given and never test them.
enum class FixedKind : std::uint8_t { Portal, River, Stone, Train };

// The verdict of a move on a piece: the placement verdict of its cells and whether the game
// accepts the piece there (free cells, or river under a bridge).
struct Verdict {
    PositionState position = PositionState::CORRECT;
    bool acceptable = false;

    bool operator==(const Verdict&) const = default;
};

// A piece in the play: a track piece, a station's piece or a hint ghost.
struct PlayPiece {
    ObjectId id = kNoObject;
    PieceOwner owner = PieceOwner::Track;
    TubeType type = TubeType::LINE1;
    TubeProjectionType role = TubeProjectionType::SIMPLE;
    Vector2Int cell;          // its origin cell
    std::int32_t rotate = 0;  // quarter turns as the game counts them
    // SettedCorrect as made (before it is placed), Move while in the hand.
    TubeState state = TubeState::SettedCorrect;
    // What it wrote into its cells; FREE while it holds none.
    MapBusyWeight holds = MapBusyWeight::FREE;

    // Its shape at its turn (a station's shape puts the start end first).
    const Shape& GetShape() const;
    PlacedShape Placed() const { return rules::Place(GetShape(), cell); }
    // One of the player's own pieces, from the inventory: no station's, no hint ghost.
    bool PlayersOwn() const {
        return owner == PieceOwner::Track && role == TubeProjectionType::SIMPLE;
    }
    // In the hand, or made and not laid yet (set correctly, holding no cells).
    bool Unlaid() const {
        return state == TubeState::Move ||
               (state == TubeState::SettedCorrect && holds == MapBusyWeight::FREE);
    }
    bool operator==(const PlayPiece&) const = default;
};

// A fixed object and the cells it holds (a train's cell may lie off the board and holds
// nothing there).
struct PlayObject {
    ObjectId id = kNoObject;
    FixedKind kind = FixedKind::Stone;
    std::int32_t variant = 0;  // the obstacle's StoneType or the river tile's RiverType
    Vector2Int cell;
    std::int32_t rotate = 0;
    MapBusyWeight weight = MapBusyWeight::BUSY;
    std::array<Vector2Int, kMaxShapeCells> heldData{};
    std::uint8_t heldCount = 0;

    std::span<const Vector2Int> Held() const { return {heldData.data(), heldCount}; }
    bool operator==(const PlayObject&) const = default;
};

// What one route check found, in the route core's terms, with the play object each route
// owner is and the end of its shape each connector is.
struct PlayRoute {
    // An end that is no end of the shape: a portal's link.
    static constexpr std::uint8_t kLink = 0xff;

    const RouteInput* input = nullptr;
    const RouteResult* result = nullptr;
    std::span<const ObjectId> owners;    // per route owner
    std::span<const std::uint8_t> ends;  // per connector: its index in the owner's shape ends
    bool missingStart = false;           // no station to start from
};

// The play state of one level: the level board's map, the pieces laid with their cells,
// turns and states, the fixed objects, and the player's inventory. Every question the game
// asks of the board (may a piece lie here, is the route joined) is answered here, and every
// change goes through its moves. It is a plain value: a copy is an independent play (an
// undo step, a search from here).
//
// Moves on a piece: Place lays a piece as the level lays it; Lift takes a piece into the hand
// (its cells are freed); Drag moves the piece in the hand over a cell and tells the verdict
// there; Move and Turn set a piece down (a set piece is lifted first), at a cell or turned a
// quarter turn where it lies; Remove takes it away. A piece set down at an acceptable place
// holds its cells (a bridge on a river BRIDGE_ON_RIVER), anywhere else it lies wrongly and
// holds none. Hint ghosts take the same moves but never hold a cell.
class Play {
  public:
    // editor: developer mode, where a piece turned a full turn changes its role.
    explicit Play(bool editor = false) : editor_(editor) {}

    // The whole level laid at once, as the game lays it when the level starts: fixed objects,
    // stations and level pieces, then (in developer mode) the player's pieces where the file
    // puts them; the player's pieces make the inventory.
    static Play FromLevel(const TubeLevel& level, bool editor = false);

    // Every cell FREE and nothing on the board; the inventory empty.
    void Reload();
    bool Editor() const { return editor_; }
    void SetEditor(bool editor) { editor_ = editor; }
    const Board& Map() const { return map_; }

    // Cells written or freed by hand, for objects the play does not know (tests, tools).
    void Mark(std::span<const Vector2Int> cells, MapBusyWeight weight);
    void Unmark(std::span<const Vector2Int> cells);

    // ---- Pieces ----
    // A new piece, not yet placed: it holds no cells and counts as set correctly.
    ObjectId AddPiece(PieceOwner owner, TubeType type, TubeProjectionType role, Vector2Int cell,
                      std::int32_t rotate);
    // Lays the piece where it stands: acceptable, it is set and holds its cells (BUSY, also
    // for a bridge on a river; a hint ghost none); otherwise it lies wrongly.
    Verdict Place(ObjectId id);
    // A new piece laid at once.
    ObjectId Place(TubeType type, Vector2Int cell, std::int32_t rotate,
                   TubeProjectionType role = TubeProjectionType::SIMPLE,
                   PieceOwner owner = PieceOwner::Track);
    // Into the hand: its cells are freed.
    void Lift(ObjectId id);
    // A new piece straight into the hand (pulled out of the inventory).
    ObjectId Hold(TubeType type, Vector2Int cell, std::int32_t rotate = 0,
                  TubeProjectionType role = TubeProjectionType::SIMPLE,
                  PieceOwner owner = PieceOwner::Track);
    // The piece in the hand over a cell: the verdict there; nothing is held.
    Verdict Drag(ObjectId id, Vector2Int cell);
    // Sets the piece down at a cell (a set piece is lifted first). Every cell off the board
    // (OUTSIDE_FULL) leaves the piece lying wrongly; the caller gives it back (Remove).
    Verdict Move(ObjectId id, Vector2Int cell);
    // A quarter turn, set down where it lies (a set piece is lifted first). In the editor a
    // full turn changes the role SIMPLE, STATIC, DECORATE (a station's piece and hints keep
    // theirs).
    Verdict Turn(ObjectId id);
    // Takes the piece away, freeing its cells. An unknown id does nothing.
    void Remove(ObjectId id);
    // A piece of another play, laid here under its own name as it is (a hint ghost kept
    // through an undo). It holds no cells here; a name this play already has is refused.
    void Keep(const PlayPiece& piece);
    // Names handed out from now on come after every name `other` has handed out: a play
    // brought back from before goes on naming as the play it replaces would, so that no name
    // is ever given twice.
    void NameAfter(const Play& other);
    void SetRole(ObjectId id, TubeProjectionType role);
    // Turns the piece without testing or writing cells (the factory's first turn).
    void SetRotate(ObjectId id, std::int32_t rotate);
    // The verdict on the piece's cells as they stand, without a change.
    Verdict Test(ObjectId id) const;

    const PlayPiece* Piece(ObjectId id) const;
    // In the order made: the track pieces as the piece manager lists them, the stations
    // (start, then finish) and the hints.
    const std::vector<PlayPiece>& Pieces() const { return pieces_; }

    // ---- Fixed objects ----
    ObjectId AddObject(FixedKind kind, Vector2Int cell, std::int32_t rotate = 0,
                       std::int32_t variant = 0);
    // The object holds exactly these cells (those on the board), written with weight,
    // whatever they held.
    void Hold(ObjectId id, std::span<const Vector2Int> cells, MapBusyWeight weight);
    // Frees what the object holds.
    void Release(ObjectId id);
    // Where the object stands and how it is turned (a portal's track end turns with it);
    // what it holds does not change.
    void Locate(ObjectId id, Vector2Int cell, std::int32_t rotate);
    void RemoveObject(ObjectId id);
    const PlayObject* Object(ObjectId id) const;
    const std::vector<PlayObject>& Objects() const { return objects_; }
    // The cells and ends the object would have standing at a cell, as it is turned.
    PlacedShape ObjectAt(ObjectId id, Vector2Int cell) const;
    // Whether an object may be set down on these cells: some, every one on the board and FREE.
    bool CanStand(std::span<const Vector2Int> cells) const;

    // ---- Inventory ----
    // The player's pieces of the level by TubeType code (what the level gives to lay).
    void SetInventory(const std::array<std::int32_t, kTubeTypeCodes>& pieces) {
        inventory_ = pieces;
    }
    // What is left to lay: the level's pieces less the player's pieces on the board or in
    // the hand.
    std::array<std::int32_t, kTubeTypeCodes> InventoryLeft() const;

    // ---- The route ----
    // The route check: when every track piece is set correctly, floods from the start
    // station's start end and tells what it found; otherwise (a piece in the hand or lying
    // wrongly) nothing is checked and nothing (nullopt). Valid until the next change.
    std::optional<PlayRoute> Check();
    // Solved: checked, every branch complete and every route piece carrying water.
    bool Solved();

    // The board as a level file would hold it: what holds each cell now (river, obstacles;
    // a train's cells are obstacles too), the stations and portals, the pieces laid as level
    // pieces the route must pass where they lie, and what is left to lay (a piece in the hand
    // counts as left) as the player's pieces.
    TubeLevel AsLevel() const;
    // The board as the editor saves it: every piece of the piece manager's where it stands,
    // with its role (a hint ghost is none), the stations, and the fixed objects with their
    // kinds, cells and turns (a train where it stands; the editor saves trains where they
    // stand before a drive). Laid in an editor's play (FromLevel), a level gives itself back
    // without its trains.
    TubeLevel Edited() const;
    // The same as the solver takes a level: can the pieces laid, left where they are, still be
    // completed with what is left? A piece lying wrongly makes it unsolvable from here.
    LevelBoard Remaining() const;

    bool operator==(const Play& other) const;

  private:
    PlayPiece* Find(ObjectId id);
    PlayObject* FindObject(ObjectId id);
    // The piece set down where it lies; weight: what an acceptable place writes.
    Verdict SetDown(PlayPiece& piece, bool asDropped);
    void Free(PlayPiece& piece);
    void Changed() { ++version_; }
    void BuildRouteInput();

    bool editor_ = false;
    Board map_;
    std::vector<PlayPiece> pieces_;
    std::vector<PlayObject> objects_;
    std::array<std::int32_t, kTubeTypeCodes> inventory_{};
    ObjectId nextId_ = 0;

    // The route core's input, built again only after a change.
    std::uint64_t version_ = 1;
    std::uint64_t inputVersion_ = 0;
    RouteInput input_;
    RouteFlood flood_;
    std::vector<ObjectId> ownerIds_;
    std::vector<std::uint8_t> endIndex_;
    bool missingStart_ = false;
};

}  // namespace game::rules
