/*
 * Turns a level into plain board data and judges a set of placements against it. FromLevel writes
 * rivers, obstacles, portals and stations to the ground first and then tests the level pieces
 * against that ground, so the order of its loops matters. CheckRoute turns away a board with a
 * problem, counts the placements against the inventory, and then replays them on a fresh Play,
 * whose flood gives the answer.
 */
#include "game/rules/level_board.hpp"

#include "game/rules/play.hpp"
#include "game/rules/position_state.hpp"

namespace game::rules {
namespace {

std::string CellText(Vector2Int c) {
    return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
}

// Writes a fixed object's cells; a cell off the board or already held is a problem.
void Hold(LevelBoard& board, const PlacedShape& shape, Ground ground, const std::string& what) {
    for (const Vector2Int c : shape.Cells()) {
        if (!OnBoard(c)) {
            // Cells written before the bad one stay held, and a later problem replaces this text,
            // so the board reports the last one found.
            board.problem = what + " lies off the board at " + CellText(c);
            return;
        }
        Ground& g = board.ground[CellIndex(c)];
        if (g != Ground::Free) {
            board.problem = what + " shares the cell " + CellText(c) + " with another object";
            return;
        }
        g = ground;
    }
}

// HINT entries count as the player's pieces too; STATIC and DECORATE ones are laid by the level.
bool IsPlayerPiece(TubeProjectionType p) {
    return p == TubeProjectionType::SIMPLE || p == TubeProjectionType::HINT;
}

}  // namespace

std::int32_t RailwayLength(std::span<const Placement> placements) {
    std::int32_t length = 0;
    for (const Placement& p : placements) {
        length += TubeTypeExtension::GetLenght(p.type);
    }
    return length;
}

LevelBoard LevelBoard::FromLevel(const TubeLevel& level) {
    LevelBoard board;
    board.source = level;
    board.ground.fill(Ground::Free);
    for (const RiverDto& river : level.rivers) {
        Hold(board, Place(RiverShape(river.riverType, river.rotate), river.position), Ground::River,
             "A river tile");
    }
    for (const StonesDto& stone : level.stones) {
        Hold(board, Place(StoneShape(stone.stoneType), stone.position), Ground::Busy,
             "An obstacle");
    }
    for (const PortalDto& portal : level.portals) {
        const Shape& shape = PortalShape(portal.rotate);
        const PlacedShape placed = Place(shape, portal.position);
        Hold(board, placed, Ground::Busy, "A portal");
        FixedPortal fixed;
        fixed.cell = portal.position;
        // A portal shape may have no track end; track then stays empty.
        if (placed.endCount > 0) {
            fixed.track = placed.Ends()[0];
        }
        fixed.link = shape.link;
        board.portals.push_back(fixed);
    }
    for (std::size_t k = 0; k < level.stations.size(); ++k) {
        const StationDto& station = level.stations[k];
        const PlacedShape placed = Place(StationShape(station.rotate), station.position);
        Hold(board, placed, Ground::Busy, "A station");
        if (k == 0) {
            board.start = placed.Ends()[0];
        } else if (k == 1) {
            board.finish.assign(placed.Ends().begin(), placed.Ends().end());
        }
    }
    if (level.stations.size() != 2) {
        board.problem =
            "The level has " + std::to_string(level.stations.size()) + " stations instead of two";
    }
    for (const InventoryDto& entry : level.inventory) {
        if (IsPlayerPiece(entry.projection)) {
            board.inventory[static_cast<std::size_t>(entry.tubeType)] += 1;
            // A player's entry takes no ground. Its place is kept just as the stored solution.
            board.storedSolution.push_back({entry.tubeType, entry.position, entry.rotate});
            continue;
        }
        const PlacedShape placed = Place(PieceShape(entry.tubeType, entry.rotate), entry.position);
        FixedPiece piece{entry.tubeType,
                         entry.projection,
                         {placed.Cells().begin(), placed.Cells().end()},
                         {placed.Ends().begin(), placed.Ends().end()}};
        // The cells are judged before one of them is written, so a piece takes its cells whole or
        // not at all: a LINE2 with one free and one busy cell leaves the free one free.
        bool acceptable = true;
        bool river = false;
        for (const Vector2Int c : piece.cells) {
            if (!OnBoard(c) || board.ground[CellIndex(c)] == Ground::Busy) {
                acceptable = false;
            } else if (board.ground[CellIndex(c)] == Ground::River) {
                river = true;
            }
        }
        if (river && !LiesOnWater(entry.tubeType)) {
            acceptable = false;
        }
        if (acceptable) {
            for (const Vector2Int c : piece.cells) {
                // A level bridge turns its river cell Busy as well, so a later level piece cannot
                // lie there.
                board.ground[CellIndex(c)] = Ground::Busy;
            }
        } else {
            board.levelPiecesAcceptable = false;
        }
        // A refused piece is still listed; the flag above is what stops the check.
        board.levelPieces.push_back(std::move(piece));
    }
    return board;
}

std::int32_t LevelBoard::InventorySize() const {
    std::int32_t n = 0;
    for (const std::int32_t count : inventory) {
        n += count;
    }
    return n;
}

std::int32_t LevelBoard::InventoryLength() const {
    std::int32_t n = 0;
    for (const PieceKind& kind : kPieceKinds) {
        // Three LINE2 and one ANGEL give 3 * 2 + 1 * 1 = 7. NONE has no row and adds nothing.
        n += inventory[static_cast<std::size_t>(kind.type)] * kind.length;
    }
    return n;
}

RouteVerdict CheckRoute(const LevelBoard& board, std::span<const Placement> placements) {
    if (!board.problem.empty()) {
        return {false, board.problem};
    }
    if (!board.levelPiecesAcceptable) {
        return {false, "a level piece lies where the game refuses it"};
    }
    std::array<std::int32_t, kTubeTypeCodes> used{};
    for (const Placement& p : placements) {
        const auto code = static_cast<std::size_t>(p.type);
        // The null test comes first, as it keeps a code without a row from indexing the arrays.
        // The count goes up before it is compared: with two LINE1 in the inventory, the third
        // gives 3 > 2 and fails.
        if (FindPieceKind(p.type) == nullptr || ++used[code] > board.inventory[code]) {
            return {false, "more " + TubeTypeExtension::ToString(p.type) +
                               " pieces than the inventory holds"};
        }
    }

    Play play = Play::FromLevel(board.source);
    for (const Placement& p : placements) {
        // Hold lists the piece lifted and Move sets it down as dropped. An accepted piece takes
        // its cells at once, so the order of the placements can decide which of two overlapping
        // ones is refused.
        const Verdict verdict = play.Move(play.Hold(p.type, p.cell, p.rotate), p.cell);
        if (!verdict.acceptable) {
            return {false, TubeTypeExtension::ToString(p.type) + " at " + CellText(p.cell) +
                               " rotate " + std::to_string(p.rotate) + " lies wrongly (" +
                               PositionStateExtension::ToString(verdict.position) + ")"};
        }
    }
    const std::optional<PlayRoute> route = play.Check();
    // Check gives no route while a track piece lies wrongly, so the route is tested before its
    // result is read.
    if (!route || !route->result->joined) {
        return {false, "the route does not reach the finish"};
    }
    if (!route->result->solved) {
        return {false, "a piece on the board carries no water"};
    }
    return {true, {}};
}

}  // namespace game::rules
