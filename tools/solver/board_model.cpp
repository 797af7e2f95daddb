/*
 * Turns a level into a grid of cells and judges by the game's rules whether a set of placed pieces
 * solves it. BoardModel::FromLevel writes the fixed objects into the grid and sets the player's
 * pieces apart as inventory and stored solution. CheckRoute then compares the pieces with the
 * inventory, lays them one by one on a fresh GameMapService and sends the water through a Flood
 * from the start. Flood looks at the ends of pieces alone, so the cells must have been checked
 * before. A problem met while building is kept in the board and makes CheckRoute refuse at once.
 */
#include "tools/solver/board_model.hpp"

#include <functional>

#include "engine/core/random.hpp"
#include "game/installers/game_setting.hpp"
#include "game/map/game_map_service.hpp"

namespace tools {
namespace {

using game::Direction;
using game::DirectionExtension;
using game::Vector2Int;

Vector2Int Add(Vector2Int a, Vector2Int b) {
    return {a.x + b.x, a.y + b.y};
}

// The geometry gives shapes relative to their own origin; this brings the cells to their place on
// the board.
std::vector<Vector2Int> Moved(const std::vector<Vector2Int>& cells, Vector2Int origin) {
    std::vector<Vector2Int> out;
    for (const Vector2Int c : cells) {
        out.push_back(Add(c, origin));
    }
    return out;
}

// Only the cell shifts. The direction stays, since the rotation is already part of the shape asked
// for.
std::vector<End> Moved(const std::vector<End>& ends, Vector2Int origin) {
    std::vector<End> out;
    for (const End& e : ends) {
        out.push_back({Add(e.cell, origin), e.direction});
    }
    return out;
}

std::string CellText(Vector2Int c) {
    return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
}

// Writes a fixed object's cells; a cell off the board or already held is a problem.
void Hold(BoardModel& board, const std::vector<Vector2Int>& cells, Ground ground,
          const std::string& what) {
    // Stops at the first bad cell, with the cells before it already written. The caller goes on
    // with the next object, so a later problem replaces this text.
    for (const Vector2Int c : cells) {
        if (!OnBoard(c)) {
            board.problem = what + " lies off the board at " + CellText(c);
            return;
        }
        Ground& g = board.ground[CellIndex(c)];
        // Anything but Free counts as held, so two river tiles on one cell are a problem too.
        if (g != Ground::Free) {
            board.problem = what + " shares the cell " + CellText(c) + " with another object";
            return;
        }
        g = ground;
    }
}

// These two projections belong to the player and go to the inventory; every other one marks a
// piece that the level itself lays.
bool IsPlayerPiece(game::TubeProjectionType p) {
    return p == game::TubeProjectionType::SIMPLE || p == game::TubeProjectionType::HINT;
}

std::vector<game::Vector3Int> Cells3(std::span<const Vector2Int> cells) {
    std::vector<game::Vector3Int> out;
    for (const Vector2Int c : cells) {
        out.push_back({c.x, c.y, 0});
    }
    return out;
}

// The flood of the route check over plain ends: joins are taken as found and never undone.
class Flood {
  public:
    enum class Kind { Piece, Portal, Start, Finish };
    struct Owner {
        Kind kind;
        // False for decorative pieces: the route passes them by and they may stay dry.
        bool needsWater = false;
        // Set once another end has joined into this owner.
        bool water = false;
        // Indices into connectors_, not ends themselves.
        std::vector<int> ends;
    };
    struct Connector {
        End end;
        int owner = 0;
        bool joined = false;
    };

    // Ids are positions in vectors that only grow, so an id or a connector index stays valid while
    // more owners are added.
    int AddOwner(Kind kind, bool needsWater, const std::vector<End>& ends) {
        owners_.push_back({kind, needsWater, false, {}});
        const int id = static_cast<int>(owners_.size()) - 1;
        for (const End& e : ends) {
            connectors_.push_back({e, id, false});
            owners_[id].ends.push_back(static_cast<int>(connectors_.size()) - 1);
        }
        return id;
    }

    void AddPiece(const std::vector<End>& ends, bool needsWater) {
        pieces_.push_back(AddOwner(Kind::Piece, needsWater, ends));
    }
    // The portal's track end first, then its link (if any) as a PORTAL end.
    void AddPortal(const FixedPortal& portal) {
        std::vector<End> ends;
        if (portal.track) {
            ends.push_back(*portal.track);
        }
        const int id = AddOwner(Kind::Portal, false, ends);
        // A portal without a track end gets -1, which the search must test before using it as an
        // index.
        portals_.push_back({id, portal.track ? owners_[id].ends[0] : -1, portal.link});
    }
    // This and SetFinish must both be called before Run, which uses start_ and finish_ as indices.
    void SetStart(const End& e) { start_ = owners_[AddOwner(Kind::Start, false, {e})].ends[0]; }
    void SetFinish(const std::vector<End>& ends) { finish_ = AddOwner(Kind::Finish, false, ends); }

    // Joins and water marks stay behind after the search, so one Flood serves one run.
    bool Run() { return Find(start_); }
    // Tells something only after Run, as the marks are set during the search.
    bool EveryPieceHasWater() const {
        for (const int p : pieces_) {
            if (owners_[p].needsWater && !owners_[p].water) {
                return false;
            }
        }
        return true;
    }

  private:
    struct PortalRef {
        int owner;
        int track;  // connector, -1 when none
        bool link;
    };

    // Two PORTAL ends join wherever they lie. Other ends need opposite directions and neighbouring
    // cells: an end at (2,3) whose direction has the vector (1,0) joins an end at (3,3) that
    // points back.
    static bool Joins(const End& first, const End& second) {
        if (first.direction == Direction::PORTAL && second.direction == Direction::PORTAL) {
            return true;
        }
        if (first.direction != DirectionExtension::Invert(second.direction)) {
            return false;
        }
        return Add(first.cell, DirectionExtension::GetVector(first.direction)) == second.cell ||
               Add(second.cell, DirectionExtension::GetVector(second.direction)) == first.cell;
    }

    // Called on the connector being reached with c the route's end.
    bool TryConnect(int reached, int c) {
        // A failed try changes nothing. A successful one marks both ends, but only the owner being
        // reached gets water.
        if (!Joins(connectors_[reached].end, connectors_[c].end)) {
            return false;
        }
        connectors_[reached].joined = true;
        connectors_[c].joined = true;
        owners_[connectors_[reached].owner].water = true;
        return true;
    }

    // The list is a copy taken now; ends joined while the caller walks through it do not drop out.
    std::vector<int> FreeEnds(int owner) const {
        std::vector<int> out;
        for (const int e : owners_[owner].ends) {
            if (!connectors_[e].joined) {
                out.push_back(e);
            }
        }
        return out;
    }

    // Follows the water out of end c, trying portals first, then pieces, then the finish. The
    // first join found decides: if it leads nowhere, no other is tried for c. True means that
    // every branch from here came to a good end.
    bool Find(int c) {
        // An end that belongs to a portal skips this step, so water leaving a portal goes on to a
        // piece or the finish.
        if (owners_[connectors_[c].owner].kind != Kind::Portal) {
            for (const PortalRef& p : portals_) {
                if (p.track < 0 || !TryConnect(p.track, c)) {
                    continue;
                }
                // The other side is the first portal with a different owner; with a pair, entering
                // one always comes out at the other.
                const PortalRef* q = nullptr;
                for (const PortalRef& other : portals_) {
                    if (other.owner != p.owner) {
                        q = &other;
                        break;
                    }
                }
                // A portal without a partner ends the branch as reached.
                if (q == nullptr) {
                    return true;
                }
                // Both sides need a link. Without it the branch fails here, even if a piece could
                // also have joined c.
                if (!q->link || !p.link) {
                    return false;
                }
                owners_[q->owner].water = true;
                if (q->track < 0) {
                    return true;
                }
                return Find(q->track);
            }
        }
        // Keeps a piece from joining one of its own ends to another. For stations and portals -1
        // matches no piece.
        const int own =
            owners_[connectors_[c].owner].kind == Kind::Piece ? connectors_[c].owner : -1;
        for (const int piece : pieces_) {
            if (piece == own || !owners_[piece].needsWater) {
                continue;  // decorative pieces are passed by
            }
            for (const int f : FreeEnds(piece)) {
                if (!TryConnect(f, c)) {
                    continue;
                }
                // All remaining ends must succeed: a piece with three ends, entered at one, needs
                // both others to arrive. Find is called before the && so that a failed branch does
                // not stop the others from being walked. A piece with no free end left counts as
                // success.
                bool result = true;
                for (const int g : FreeEnds(piece)) {
                    const bool branch = Find(g);
                    result = result && branch;
                }
                return result;
            }
        }
        // Only free ends are offered, so each end of the finish takes one branch at most.
        for (const int f : FreeEnds(finish_)) {
            if (TryConnect(f, c)) {
                return true;
            }
        }
        return false;
    }

    std::vector<Owner> owners_;
    std::vector<Connector> connectors_;
    std::vector<int> pieces_;
    std::vector<PortalRef> portals_;
    int start_ = -1;
    int finish_ = -1;
};

}  // namespace

std::int32_t RailwayLength(std::span<const Placement> placements) {
    std::int32_t length = 0;
    for (const Placement& p : placements) {
        length += game::TubeTypeExtension::GetLenght(p.type);
    }
    return length;
}

// The order matters. Fixed objects need free cells, while a level bridge may lie on a river, so
// the rivers must be in the grid before the level pieces are tested.
BoardModel BoardModel::FromLevel(const game::TubeLevel& level, const PieceGeometry& geometry) {
    BoardModel board;
    board.ground.fill(Ground::Free);
    for (const game::RiverDto& river : level.rivers) {
        Hold(board, Moved(geometry.River(river.riverType, river.rotate).cells, river.position),
             Ground::River, "A river tile");
    }
    for (const game::StonesDto& stone : level.stones) {
        Hold(board, Moved(geometry.Stone(stone.stoneType).cells, stone.position), Ground::Busy,
             "An obstacle");
    }
    for (const game::PortalDto& portal : level.portals) {
        const Shape& shape = geometry.Portal(portal.rotate);
        Hold(board, Moved(shape.cells, portal.position), Ground::Busy, "A portal");
        FixedPortal fixed;
        fixed.cell = portal.position;
        // Only the first end is used as the track; a shape without ends leaves it unset.
        if (!shape.ends.empty()) {
            fixed.track = End{Add(shape.ends[0].cell, portal.position), shape.ends[0].direction};
        }
        fixed.link = shape.link;
        board.portals.push_back(fixed);
    }
    for (std::size_t k = 0; k < level.stations.size(); ++k) {
        const game::StationDto& station = level.stations[k];
        const Shape& shape = geometry.Station(station.rotate);
        Hold(board, Moved(shape.cells, station.position), Ground::Busy, "A station");
        const std::vector<End> ends = Moved(shape.ends, station.position);
        // The order in the level gives the roles: the first station is the start, with one end,
        // and the second the finish, with all its ends. Further ones only hold cells.
        if (k == 0) {
            board.start = ends.front();
        } else if (k == 1) {
            board.finish = ends;
        }
    }
    if (level.stations.size() != 2) {
        board.problem =
            "The level has " + std::to_string(level.stations.size()) + " stations instead of two";
    }
    for (const game::InventoryDto& entry : level.inventory) {
        // A player piece holds no ground, since the player may lay it elsewhere. Its stored place
        // becomes one placement of the stored solution.
        if (IsPlayerPiece(entry.projection)) {
            board.inventory[static_cast<std::size_t>(entry.tubeType)] += 1;
            board.storedSolution.push_back({entry.tubeType, entry.position, entry.rotate});
            continue;
        }
        const Shape& shape = geometry.Piece(entry.tubeType, entry.rotate);
        FixedPiece piece{entry.tubeType, entry.projection, Moved(shape.cells, entry.position),
                         Moved(shape.ends, entry.position)};
        // The cells are tested first and written only if all pass, so a refused piece leaves no
        // trace in the grid. It is still listed in levelPieces, and the flag makes CheckRoute
        // refuse the board.
        bool acceptable = true;
        bool river = false;
        for (const Vector2Int c : piece.cells) {
            // OnBoard comes first so that CellIndex is not asked about a cell outside the grid.
            if (!OnBoard(c) || board.ground[CellIndex(c)] == Ground::Busy) {
                acceptable = false;
            } else if (board.ground[CellIndex(c)] == Ground::River) {
                river = true;
            }
        }
        if (river && entry.tubeType != game::TubeType::BRIDGE) {
            acceptable = false;
        }
        if (acceptable) {
            for (const Vector2Int c : piece.cells) {
                board.ground[CellIndex(c)] = Ground::Busy;
            }
        } else {
            board.levelPiecesAcceptable = false;
        }
        board.levelPieces.push_back(std::move(piece));
    }
    return board;
}

std::int32_t BoardModel::InventorySize() const {
    std::int32_t n = 0;
    for (const std::int32_t count : inventory) {
        n += count;
    }
    return n;
}

// Sums over the codes 1 to 6, the same range that CheckRoute accepts for a placement.
std::int32_t BoardModel::InventoryLength() const {
    std::int32_t n = 0;
    for (std::int32_t code = 1; code <= 6; ++code) {
        n +=
            inventory[code] * game::TubeTypeExtension::GetLenght(static_cast<game::TubeType>(code));
    }
    return n;
}

// Gives the text of the first rule broken, in the order board, inventory, places, route, dry
// pieces.
RouteVerdict CheckRoute(const BoardModel& board, std::span<const Placement> placements,
                        const PieceGeometry& geometry) {
    if (!board.problem.empty()) {
        return {false, board.problem};
    }
    if (!board.levelPiecesAcceptable) {
        return {false, "a level piece lies where the game refuses it"};
    }
    std::array<std::int32_t, 7> used{};
    for (const Placement& p : placements) {
        const auto code = static_cast<std::size_t>(p.type);
        // The range test stands before the count so that a bad code never indexes the arrays. With
        // two pieces of a type in the inventory, the third raises used to 3 and is refused.
        if (code < 1 || code > 6 || ++used[code] > board.inventory[code]) {
            return {false, "more " + game::TubeTypeExtension::ToString(p.type) +
                               " pieces than the inventory holds"};
        }
    }

    // A new map for each call, so pieces laid in one check cannot block those of the next.
    const game::GameSetting setting;
    engine::Random random;
    game::GameMapService map{setting, random};
    for (std::int32_t i = 0; i < kCells; ++i) {
        const Vector2Int c = CellAt(i);
        const std::vector<game::Vector3Int> cell{{c.x, c.y, 0}};
        if (board.ground[i] == Ground::River) {
            map.SetToMap(cell, game::MapBusyWeight::RIVER);
        } else if (board.ground[i] == Ground::Busy) {
            map.SetToMap(cell, game::MapBusyWeight::BUSY);
        }
    }

    Flood flood;
    for (const FixedPiece& piece : board.levelPieces) {
        // The cells of level pieces are already Busy in the ground, so only their ends are added
        // here.
        flood.AddPiece(piece.ends, piece.projection != game::TubeProjectionType::DECORATE);
    }
    for (const Placement& p : placements) {
        const Shape& shape = geometry.Piece(p.type, p.rotate);
        const std::vector<Vector2Int> cells = Moved(shape.cells, p.cell);
        const std::vector<game::Vector3Int> cells3 = Cells3(cells);
        const game::PositionState verdict = map.Check(cells3);
        // Each accepted piece is written at once, so a later one that overlaps it is refused. Only
        // a bridge may take the RIVER verdict.
        if (verdict == game::PositionState::CORRECT) {
            map.SetToMap(cells3, game::MapBusyWeight::BUSY);
        } else if (verdict == game::PositionState::RIVER && p.type == game::TubeType::BRIDGE) {
            map.SetToMap(cells3, game::MapBusyWeight::BRIDGE_ON_RIVER);
        } else {
            return {false, game::TubeTypeExtension::ToString(p.type) + " at " + CellText(p.cell) +
                               " rotate " + std::to_string(p.rotate) + " lies wrongly (" +
                               game::PositionStateExtension::ToString(verdict) + ")"};
        }
        flood.AddPiece(Moved(shape.ends, p.cell), true);
    }
    for (const FixedPortal& portal : board.portals) {
        flood.AddPortal(portal);
    }
    // A board without a problem has exactly two stations, so start is set whenever this line is
    // reached.
    flood.SetStart(*board.start);
    flood.SetFinish(board.finish);
    if (!flood.Run()) {
        return {false, "the route does not reach the finish"};
    }
    // Reaching the finish is not enough: a piece lying apart from the route, laid by the player or
    // the level, also fails unless it is decorative.
    if (!flood.EveryPieceHasWater()) {
        return {false, "a piece on the board carries no water"};
    }
    return {true, {}};
}

}  // namespace tools
