#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "game/rules/board.hpp"
#include "game/rules/level/tube_level.hpp"
#include "game/rules/shape_table.hpp"

namespace game::rules {

// One player's piece laid on the board: kind, origin cell and quarter turns.
struct Placement {
    TubeType type = TubeType::LINE1;
    Vector2Int cell;
    std::int32_t rotate = 0;

    bool operator==(const Placement&) const = default;
    // Field by field: the browser build's libc++ has no <=> for tuples.
    std::strong_ordering operator<=>(const Placement& o) const {
        if (const auto c = static_cast<int>(type) <=> static_cast<int>(o.type); c != 0) {
            return c;
        }
        if (const auto c = cell.x <=> o.cell.x; c != 0) {
            return c;
        }
        if (const auto c = cell.y <=> o.cell.y; c != 0) {
            return c;
        }
        return rotate <=> o.rotate;
    }
};

// The railway length of a set of pieces: what the level pays for.
std::int32_t RailwayLength(std::span<const Placement> placements);

// What holds a cell before the player lays anything.
enum class Ground : std::uint8_t { Free, River, Busy };

// A piece the level lays (STATIC or DECORATE), absolute cells and ends.
struct FixedPiece {
    TubeType type = TubeType::LINE1;
    TubeProjectionType projection = TubeProjectionType::STATIC;
    std::vector<Vector2Int> cells;
    std::vector<End> ends;
};

struct FixedPortal {
    std::optional<End> track;
    bool link = false;
    Vector2Int cell;
};

// A level as plain data for the rules: what holds each cell, the fixed route objects and the
// player's inventory.
struct LevelBoard {
    // A level the rules cannot run on (not two stations, a fixed object off the board, two
    // fixed objects on one cell) gets a problem.
    static LevelBoard FromLevel(const TubeLevel& level);

    std::string problem;  // empty when the level can be played
    std::array<Ground, kCells> ground{};
    // Level pieces in file order; STATIC ones belong to the route, DECORATE ones only block.
    std::vector<FixedPiece> levelPieces;
    bool levelPiecesAcceptable = true;  // every level piece lies where the game accepts it
    std::optional<End> start;           // the start station's start end
    std::vector<End> finish;            // the finish station's ends
    std::vector<FixedPortal> portals;   // creation order
    std::array<std::int32_t, kTubeTypeCodes> inventory{};  // player's pieces by TubeType code
    std::vector<Placement> storedSolution;  // the SIMPLE (and HINT) entries, file order
    TubeLevel source;                       // the level it was made from

    std::int32_t InventorySize() const;
    std::int32_t InventoryLength() const;
};

struct RouteVerdict {
    bool solved = false;
    std::string reason;  // why not, for people
};

// The game's route check on a level and placements, by the play state (Play) the game itself
// runs on: lays the level as it starts, then drops the placements in order as a player would
// (a piece at a place the game refuses blocks the check, as a wrongly lying piece does),
// floods from the start end, and requires every route piece on the board to carry water.
RouteVerdict CheckRoute(const LevelBoard& board, std::span<const Placement> placements);

}  // namespace game::rules
