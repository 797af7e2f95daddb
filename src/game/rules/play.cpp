/*
 * Keeps the live state of a board: its pieces, fixed objects, occupancy map and inventory, and
 * finds out whether the route is solved. Move and Turn lift a piece so that its cells are freed,
 * change it, and set it down through SetDown, which tests the map before writing to it. Changes to
 * pieces, objects and cells call Changed, and Check rebuilds the flood's input when version_
 * differs from the version it was built for. AsLevel, Edited and Remaining turn the state back
 * into level data.
 */
#include "game/rules/play.hpp"

#include <algorithm>
#include <utility>

namespace game::rules {
namespace {

// A hint ghost and a piece in the hint role take no cells.
bool TakesCells(const PlayPiece& piece) {
    // Such a piece can still be set down correctly, but its holds stays FREE, so Free has nothing
    // to clear for it later.
    return piece.owner != PieceOwner::Hint && piece.role != TubeProjectionType::HINT;
}

// Pieces the flood passes by: they are part of no route, so they need no water.
bool TakesWater(const PlayPiece& piece) {
    return piece.role != TubeProjectionType::HINT && piece.role != TubeProjectionType::DECORATE;
}

// Goes round SIMPLE, STATIC, DECORATE and back to SIMPLE; HINT is outside the round and stays as
// it is.
TubeProjectionType NextRole(TubeProjectionType role) {
    switch (role) {
        case TubeProjectionType::SIMPLE:
            return TubeProjectionType::STATIC;
        case TubeProjectionType::STATIC:
            return TubeProjectionType::DECORATE;
        case TubeProjectionType::DECORATE:
            return TubeProjectionType::SIMPLE;
        case TubeProjectionType::HINT:
            break;
    }
    return role;
}

}  // namespace

// A station's shape comes from its rotation alone. The LINE2 that FromLevel gives a station serves
// the shape check in AddPiece and the type passed to Acceptable.
const Shape& PlayPiece::GetShape() const {
    return owner == PieceOwner::Station ? StationShape(rotate) : PieceShape(type, rotate);
}

Play Play::FromLevel(const TubeLevel& level, bool editor) {
    Play play(editor);
    // As a level is loaded: the fixed objects write their cells at once, then the stations'
    // pieces and the level's pieces are placed as they wake, in that order.
    const auto hold = [&play](FixedKind kind, std::int32_t variant, Vector2Int cell,
                              std::int32_t rotate, const Shape& shape, MapBusyWeight weight) {
        // The object is listed first because Hold looks it up by this id.
        const ObjectId id = play.AddObject(kind, cell, rotate, variant);
        play.Hold(id, rules::Place(shape, cell).Cells(), weight);
    };
    for (const StonesDto& stone : level.stones) {
        hold(FixedKind::Stone, static_cast<std::int32_t>(stone.stoneType), stone.position, 0,
             StoneShape(stone.stoneType), MapBusyWeight::BUSY);
    }
    for (const RiverDto& river : level.rivers) {
        hold(FixedKind::River, static_cast<std::int32_t>(river.riverType), river.position,
             river.rotate, RiverShape(river.riverType, river.rotate), MapBusyWeight::RIVER);
    }
    for (const PortalDto& portal : level.portals) {
        hold(FixedKind::Portal, 0, portal.position, portal.rotate, PortalShape(portal.rotate),
             MapBusyWeight::BUSY);
    }
    // Stations are laid before level pieces, so where the two overlap the station gets the cell
    // and the level piece is tested against it.
    std::vector<ObjectId> laid;
    for (const StationDto& station : level.stations) {
        laid.push_back(play.AddPiece(PieceOwner::Station, TubeType::LINE2,
                                     TubeProjectionType::STATIC, station.position, station.rotate));
    }
    std::array<std::int32_t, kTubeTypeCodes> inventory{};
    for (const InventoryDto& entry : level.inventory) {
        const bool levelPiece = entry.projection == TubeProjectionType::STATIC ||
                                entry.projection == TubeProjectionType::DECORATE;
        if (!levelPiece) {
            inventory[static_cast<std::size_t>(entry.tubeType)] += 1;
        }
        // Outside the editor a SIMPLE or HINT entry is just a count in the inventory; the editor
        // also lays it where the level has it.
        if (levelPiece || editor) {
            laid.push_back(play.AddPiece(PieceOwner::Track, entry.tubeType, entry.projection,
                                         entry.position, entry.rotate));
        }
    }
    for (const ObjectId id : laid) {
        play.Place(id);
    }
    play.SetInventory(inventory);
    return play;
}

// Empties the play but leaves nextId_ alone, so ids given out earlier are not used again for new
// pieces.
void Play::Reload() {
    map_.Reload();
    pieces_.clear();
    objects_.clear();
    inventory_.fill(0);
    Changed();
}

// Writes cells that belong to no piece or object. Nothing here records them, so the caller has to
// name the same cells to Unmark, and AsLevel turns a BUSY one that nothing else accounts for into
// a stone.
void Play::Mark(std::span<const Vector2Int> cells, MapBusyWeight weight) {
    map_.Set(cells, weight);
    Changed();
}

void Play::Unmark(std::span<const Vector2Int> cells) {
    map_.Free(cells);
    Changed();
}

// Lists the piece without testing its place or touching the map; that happens when it is set down.
ObjectId Play::AddPiece(PieceOwner owner, TubeType type, TubeProjectionType role, Vector2Int cell,
                        std::int32_t rotate) {
    PieceShape(type, rotate);  // a kind without a shape fails here, before it is listed
    PlayPiece piece;
    piece.id = nextId_++;
    piece.owner = owner;
    piece.type = type;
    // A hint's owner decides its role, whatever role the caller passed.
    piece.role = owner == PieceOwner::Hint ? TubeProjectionType::HINT : role;
    piece.cell = cell;
    piece.rotate = rotate;
    pieces_.push_back(piece);
    Changed();
    return piece.id;
}

Verdict Play::Place(ObjectId id) {
    PlayPiece* piece = Find(id);
    if (piece == nullptr) {
        return {};
    }
    // The piece's own cells are freed first, or the test in SetDown would meet them as taken.
    Free(*piece);
    return SetDown(*piece, false);
}

// The id comes back even when the place is refused. The piece then stays listed as SettedWrong,
// and a Track piece in that state keeps Check from giving a route.
ObjectId Play::Place(TubeType type, Vector2Int cell, std::int32_t rotate, TubeProjectionType role,
                     PieceOwner owner) {
    const ObjectId id = AddPiece(owner, type, role, cell, rotate);
    Place(id);
    return id;
}

void Play::Lift(ObjectId id) {
    if (PlayPiece* piece = Find(id)) {
        // Free works out the cells from the piece's present cell and rotation, which is why Drag,
        // Move and Turn lift a piece before they change either.
        Free(*piece);
        piece->state = TubeState::Move;
        Changed();
    }
}

// Lists a piece as already lifted: it takes no cells, and a Track piece blocks Check until it is
// set down correctly.
ObjectId Play::Hold(TubeType type, Vector2Int cell, std::int32_t rotate, TubeProjectionType role,
                    PieceOwner owner) {
    const ObjectId id = AddPiece(owner, type, role, cell, rotate);
    Lift(id);
    return id;
}

// Moves the lifted piece and tests the new place without writing it to the map. The state stays
// Move, so the verdict is a preview.
Verdict Play::Drag(ObjectId id, Vector2Int cell) {
    PlayPiece* piece = Find(id);
    if (piece == nullptr) {
        return {};
    }
    if (piece->state != TubeState::Move) {
        Lift(id);
    }
    piece->cell = cell;
    Changed();
    return Test(id);
}

// A refused drop leaves the piece at the new cell as SettedWrong; its former cell is not restored.
Verdict Play::Move(ObjectId id, Vector2Int cell) {
    PlayPiece* piece = Find(id);
    if (piece == nullptr) {
        return {};
    }
    if (piece->state != TubeState::Move) {
        Lift(id);
    }
    piece->cell = cell;
    return SetDown(*piece, true);
}

Verdict Play::Turn(ObjectId id) {
    PlayPiece* piece = Find(id);
    if (piece == nullptr) {
        return {};
    }
    if (piece->state != TubeState::Move) {
        Lift(id);
    }
    piece->rotate += 1;
    // A full circle in the editor also moves a track piece to its next role: a SIMPLE piece at
    // rotate 3 reaches 4, becomes STATIC and wraps to 0. The remainder also brings larger values
    // into range, so 6 goes to 7 and then 3.
    if (piece->rotate >= 4) {
        if (editor_ && piece->owner == PieceOwner::Track) {
            piece->role = NextRole(piece->role);
        }
        piece->rotate %= 4;
    }
    return SetDown(*piece, true);
}

void Play::Remove(ObjectId id) {
    const auto it = std::find_if(pieces_.begin(), pieces_.end(),
                                 [id](const PlayPiece& p) { return p.id == id; });
    if (it == pieces_.end()) {
        return;
    }
    // Free reads the cells from the piece, so it has to run before the erase.
    Free(*it);
    pieces_.erase(it);
    Changed();
}

// Takes in a copy of a piece under its existing id. An id already listed, or kNoObject, is
// ignored.
void Play::Keep(const PlayPiece& piece) {
    if (Piece(piece.id) != nullptr || piece.id == kNoObject) {
        return;
    }
    PlayPiece kept = piece;
    // Nothing has been written to this map for the piece. With its old weight kept, the next Free
    // would clear cells that may belong to something else.
    kept.holds = MapBusyWeight::FREE;
    pieces_.push_back(kept);
    // New ids start after the kept one: with nextId_ at 5 and a kept id of 9, the next piece gets
    // 10.
    nextId_ = std::max(nextId_, piece.id + 1);
    Changed();
}

// Raises the counter to the other play's, so that ids given from here on do not repeat ones the
// other has handed out. It is not lowered.
void Play::NameAfter(const Play& other) {
    nextId_ = std::max(nextId_, other.nextId_);
}

// The map is left alone, so a piece that becomes or stops being HINT keeps what it holds until it
// is set down again. Hint-owned pieces keep their role.
void Play::SetRole(ObjectId id, TubeProjectionType role) {
    if (PlayPiece* piece = Find(id); piece != nullptr && piece->owner != PieceOwner::Hint) {
        piece->role = role;
        Changed();
    }
}

// Unlike Turn, this neither lifts, tests nor wraps. Free uses the current rotation to find the
// cells, so a piece that holds cells has to be lifted before the call.
void Play::SetRotate(ObjectId id, std::int32_t rotate) {
    if (PlayPiece* piece = Find(id)) {
        piece->rotate = rotate;
        Changed();
    }
}

Verdict Play::Test(ObjectId id) const {
    const PlayPiece* piece = Piece(id);
    if (piece == nullptr) {
        return {};
    }
    const PlacedShape placed = piece->Placed();
    // The map judges the cells alone, including those the piece itself still holds; Acceptable
    // then weighs that result against the kind of piece.
    const PositionState verdict = map_.Check(placed.Cells());
    return {verdict, Acceptable(verdict, piece->type)};
}

const PlayPiece* Play::Piece(ObjectId id) const {
    const auto it = std::find_if(pieces_.begin(), pieces_.end(),
                                 [id](const PlayPiece& p) { return p.id == id; });
    return it == pieces_.end() ? nullptr : &*it;
}

PlayPiece* Play::Find(ObjectId id) {
    // Shares the const lookup. The cast is allowed because this method is not const, so the listed
    // pieces are not const either.
    return const_cast<PlayPiece*>(std::as_const(*this).Piece(id));
}

// Expects the piece to hold no cells: Place frees it first, while Move and Turn lift it.
// Afterwards holds records the weight written, or FREE when nothing was.
Verdict Play::SetDown(PlayPiece& piece, bool asDropped) {
    const Verdict verdict = Test(piece.id);
    piece.holds = MapBusyWeight::FREE;
    if (!verdict.acceptable) {
        piece.state = TubeState::SettedWrong;
    } else {
        piece.state = TubeState::SettedCorrect;
        if (TakesCells(piece)) {
            // Laid by the level a piece writes BUSY; dropped, a bridge keeps the river under it.
            piece.holds = asDropped ? WeightWhenSet(verdict.position) : MapBusyWeight::BUSY;
            map_.Set(piece.Placed().Cells(), piece.holds);
        }
    }
    Changed();
    return verdict;
}

void Play::Free(PlayPiece& piece) {
    // A refused piece or a hint may lie over cells that belong to another. Its holds is FREE, and
    // clearing the map for it would wipe out the other's cells.
    if (piece.holds != MapBusyWeight::FREE) {
        map_.Free(piece.Placed().Cells());
        piece.holds = MapBusyWeight::FREE;
        Changed();
    }
}

// Lists the object without cells; Hold gives it some. Its id comes from the counter the pieces
// use, so a piece and an object created here do not share one.
ObjectId Play::AddObject(FixedKind kind, Vector2Int cell, std::int32_t rotate,
                         std::int32_t variant) {
    PlayObject object;
    object.id = nextId_++;
    object.kind = kind;
    object.variant = variant;
    object.cell = cell;
    object.rotate = rotate;
    objects_.push_back(object);
    Changed();
    return object.id;
}

void Play::Hold(ObjectId id, std::span<const Vector2Int> cells, MapBusyWeight weight) {
    PlayObject* object = FindObject(id);
    if (object == nullptr) {
        return;
    }
    // The old cells are freed while heldData still lists them; the lines below overwrite that
    // list.
    Release(id);
    object->weight = weight;
    object->heldCount = 0;
    for (const Vector2Int c : cells) {
        // Cells off the board, or beyond the room in heldData, are dropped without a report.
        if (OnBoard(c) && object->heldCount < object->heldData.size()) {
            object->heldData[object->heldCount++] = c;
        }
    }
    // Held is written rather than the cells passed in, so Release later frees the same cells.
    map_.Set(object->Held(), weight);
    Changed();
}

void Play::Release(ObjectId id) {
    PlayObject* object = FindObject(id);
    if (object == nullptr || object->heldCount == 0) {
        return;
    }
    map_.Free(object->Held());
    // The object stays listed and its weight keeps the last value; a zero count is what says it
    // holds nothing.
    object->heldCount = 0;
    Changed();
}

// Changes the record alone: the held cells stay where they are until Hold is called again, while
// the route input takes a portal's ends from the new place.
void Play::Locate(ObjectId id, Vector2Int cell, std::int32_t rotate) {
    if (PlayObject* object = FindObject(id)) {
        object->cell = cell;
        object->rotate = rotate;
        Changed();
    }
}

void Play::RemoveObject(ObjectId id) {
    // Release reads the held cells from the object, so it runs before the erase.
    Release(id);
    const auto it = std::find_if(objects_.begin(), objects_.end(),
                                 [id](const PlayObject& o) { return o.id == id; });
    if (it != objects_.end()) {
        objects_.erase(it);
        Changed();
    }
}

const PlayObject* Play::Object(ObjectId id) const {
    const auto it = std::find_if(objects_.begin(), objects_.end(),
                                 [id](const PlayObject& o) { return o.id == id; });
    return it == objects_.end() ? nullptr : &*it;
}

PlayObject* Play::FindObject(ObjectId id) {
    return const_cast<PlayObject*>(std::as_const(*this).Object(id));
}

// Gives the object's cells and ends as they would lie with its origin at the given cell, in its
// present rotation. Neither the object nor the map changes.
PlacedShape Play::ObjectAt(ObjectId id, Vector2Int cell) const {
    const PlayObject* object = Object(id);
    if (object == nullptr) {
        return {};
    }
    switch (object->kind) {
        case FixedKind::Portal:
            return rules::Place(PortalShape(object->rotate), cell);
        case FixedKind::River:
            return rules::Place(RiverShape(static_cast<RiverType>(object->variant), object->rotate),
                                cell);
        case FixedKind::Stone:
            return rules::Place(StoneShape(static_cast<StoneType>(object->variant)), cell);
        case FixedKind::Train:
            break;
    }
    // A train has no shape lookup here and covers just the cell asked for.
    const std::array<Vector2Int, 1> one{cell};
    PlacedShape placed;
    placed.cellData[0] = one[0];
    placed.cellCount = 1;
    return placed;
}

bool Play::CanStand(std::span<const Vector2Int> cells) const {
    if (cells.empty()) {
        return false;
    }
    for (const Vector2Int c : cells) {
        // The board test comes first so that the map is asked for board cells alone. RIVER is
        // refused like BUSY, and an object's own held cells count too, so they have to be released
        // before asking.
        if (!OnBoard(c) || map_.At(c) != MapBusyWeight::FREE) {
            return false;
        }
    }
    return true;
}

std::array<std::int32_t, kTubeTypeCodes> Play::InventoryLeft() const {
    std::array<std::int32_t, kTubeTypeCodes> left = inventory_;
    for (const PlayPiece& piece : pieces_) {
        if (piece.PlayersOwn()) {
            // The count may fall below zero: one LINE1 in the inventory and two of the player's
            // own listed leave -1.
            left[static_cast<std::size_t>(piece.type)] -= 1;
        }
    }
    return left;
}

// Rebuilds the flood's input from nothing: track pieces, then portals, then stations. ownerIds_
// gets one entry for each owner and endIndex_ one for each end or link added, in the same order,
// so positions in the input lead back to ids and ends. An end added without its endIndex_ entry
// would shift those after it.
void Play::BuildRouteInput() {
    input_.Clear();
    ownerIds_.clear();
    endIndex_.clear();
    const auto addEnds = [this](const PlacedShape& placed) {
        for (std::size_t k = 0; k < placed.endCount; ++k) {
            input_.AddEnd(placed.Ends()[k]);
            endIndex_.push_back(static_cast<std::uint8_t>(k));
        }
    };
    for (const PlayPiece& piece : pieces_) {
        if (piece.owner == PieceOwner::Track) {
            input_.AddOwner(OwnerKind::Piece, TakesWater(piece));
            ownerIds_.push_back(piece.id);
            addEnds(piece.Placed());
        }
    }
    for (const PlayObject& object : objects_) {
        if (object.kind != FixedKind::Portal) {
            continue;
        }
        input_.AddOwner(OwnerKind::Portal);
        ownerIds_.push_back(object.id);
        const Shape& shape = PortalShape(object.rotate);
        const PlacedShape placed = rules::Place(shape, object.cell);
        if (placed.endCount > 0) {
            input_.AddPortalTrack(placed.Ends()[0]);
            endIndex_.push_back(0);
        }
        // A portal can have both a track end and a link. The link is no entry in the shape's list
        // of ends, so kLink stands in for an index.
        if (shape.link) {
            input_.AddPortalLink(object.cell);
            endIndex_.push_back(PlayRoute::kLink);
        }
    }
    std::size_t station = 0;
    for (const PlayPiece& piece : pieces_) {
        if (piece.owner != PieceOwner::Station) {
            continue;
        }
        const std::int16_t owner = input_.AddOwner(OwnerKind::Station);
        ownerIds_.push_back(piece.id);
        // The count before the ends are added is the index the first of them will get: with six
        // connectors present, the station's start end is number 6.
        const auto first = static_cast<std::int16_t>(input_.Connectors().size());
        addEnds(piece.Placed());
        if (station == 0) {
            input_.SetStart(first);  // the station's shape lists its start end first
        } else if (station == 1) {
            input_.SetFinish(owner);
        }
        // Listing order decides the roles: the first station gives the start and the second the
        // finish, while a further one just adds its ends.
        ++station;
    }
    missingStart_ = station == 0;
    // Ties the finished input to this version, so Check can use it again until something changes.
    inputVersion_ = version_;
}

std::optional<PlayRoute> Play::Check() {
    for (const PlayPiece& piece : pieces_) {
        // A track piece that is held or lies wrongly stops the check before the flood; hints and
        // stations do not.
        if (piece.owner == PieceOwner::Track && piece.state != TubeState::SettedCorrect) {
            return std::nullopt;
        }
    }
    if (inputVersion_ != version_) {
        BuildRouteInput();
    }
    PlayRoute route;
    // The route points at this play's own input, so it must not outlive the play, and a rebuild
    // changes what it shows. The flood itself runs on each call.
    route.input = &input_;
    route.result = &flood_.Run(input_);
    route.owners = ownerIds_;
    route.ends = endIndex_;
    route.missingStart = missingStart_;
    return route;
}

bool Play::Solved() {
    const std::optional<PlayRoute> route = Check();
    return route && route->result->solved;
}

// Freezes the present position as a level: laid pieces become level pieces, and what is left of
// the inventory stays with the player. taken marks the cells that portals, stations and pieces
// account for, so the scan of the map can tell which BUSY cells are something else.
TubeLevel Play::AsLevel() const {
    TubeLevel level;
    std::array<bool, kCells> taken{};
    const auto take = [&taken](const PlacedShape& placed) {
        for (const Vector2Int c : placed.Cells()) {
            if (OnBoard(c)) {
                taken[CellIndex(c)] = true;
            }
        }
    };
    for (const PlayObject& object : objects_) {
        if (object.kind == FixedKind::Portal) {
            level.portals.push_back({object.cell, object.rotate});
            take(rules::Place(PortalShape(object.rotate), object.cell));
        }
    }
    for (const PlayPiece& piece : pieces_) {
        if (piece.owner == PieceOwner::Station) {
            // Listing order is kept because the first station is the start and the second the
            // finish.
            level.stations.push_back({StationType::SIMPLE, piece.cell, piece.rotate});
            take(piece.Placed());
        }
    }
    std::array<std::int32_t, kTubeTypeCodes> left = inventory_;
    for (const PlayPiece& piece : pieces_) {
        // A held SIMPLE piece is skipped before it is counted off, so it comes back below as
        // inventory.
        if (piece.owner != PieceOwner::Track || piece.role == TubeProjectionType::HINT ||
            piece.state == TubeState::Move) {
            continue;
        }
        if (piece.role == TubeProjectionType::SIMPLE) {
            left[static_cast<std::size_t>(piece.type)] -= 1;
        }
        // Laid, a piece is a level piece the route must pass where it lies.
        const TubeProjectionType role = piece.role == TubeProjectionType::DECORATE
                                            ? TubeProjectionType::DECORATE
                                            : TubeProjectionType::STATIC;
        level.inventory.push_back({piece.type, piece.cell, piece.rotate, role});
        // A wrongly lying piece holds nothing, so a BUSY cell under it still has to be explained
        // by whatever else stands there.
        if (piece.holds != MapBusyWeight::FREE) {
            take(piece.Placed());
        }
    }
    // What else holds a cell (river tiles, obstacles, the train standing behind the start)
    // is ground: river, or an obstacle.
    for (std::int32_t i = 0; i < kCells; ++i) {
        const Vector2Int c = CellAt(i);
        const MapBusyWeight weight = map_.At(c);
        // A river cell with a bridge dropped on it gives a river tile as well as the bridge entry.
        // The map keeps a weight but no tile kind or rotation, so the tiles come out as plain ONE.
        if (weight == MapBusyWeight::RIVER || weight == MapBusyWeight::BRIDGE_ON_RIVER) {
            level.rivers.push_back({RiverType::ONE, c, 0});
        } else if (weight == MapBusyWeight::BUSY && !taken[i]) {
            level.stones.push_back({StoneType::STONE, c});
        }
    }
    for (std::size_t code = 1; code < left.size(); ++code) {
        // Three LINE2 in the inventory with one laid give two entries here, at a default cell that
        // means nothing. A count below zero gives none.
        for (std::int32_t n = 0; n < left[code]; ++n) {
            level.inventory.push_back(
                {static_cast<TubeType>(code), {}, 0, TubeProjectionType::SIMPLE});
        }
    }
    return level;
}

// Writes the level from the listed pieces and objects, not from the map, so roles, variants and
// rotations survive, and held or wrongly lying pieces are included. Hint-owned pieces and cells
// set through Mark are left out.
TubeLevel Play::Edited() const {
    TubeLevel level;
    for (const PlayPiece& piece : pieces_) {
        if (piece.owner == PieceOwner::Track) {
            level.inventory.push_back({piece.type, piece.cell, piece.rotate, piece.role});
        } else if (piece.owner == PieceOwner::Station) {
            level.stations.push_back({StationType::SIMPLE, piece.cell, piece.rotate});
        }
    }
    for (const PlayObject& object : objects_) {
        switch (object.kind) {
            case FixedKind::Stone:
                level.stones.push_back({static_cast<StoneType>(object.variant), object.cell});
                break;
            case FixedKind::River:
                level.rivers.push_back(
                    {static_cast<RiverType>(object.variant), object.cell, object.rotate});
                break;
            case FixedKind::Portal:
                level.portals.push_back({object.cell, object.rotate});
                break;
            case FixedKind::Train:
                level.trains.push_back({static_cast<TrainType>(object.variant), object.cell});
                break;
        }
    }
    return level;
}

// Gives the rest of the puzzle in the form CheckRoute takes. Its stored solution is no solution,
// since the unused pieces carry default cells.
LevelBoard Play::Remaining() const {
    return LevelBoard::FromLevel(AsLevel());
}

bool Play::operator==(const Play& other) const {
    // The id counter, the version and the cached route input are not compared, as they say nothing
    // about what lies on the board.
    return editor_ == other.editor_ && map_ == other.map_ && pieces_ == other.pieces_ &&
           objects_ == other.objects_ && inventory_ == other.inventory_;
}

}  // namespace game::rules
