#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "game/level/dto/tube_level.hpp"
#include "tools/solver/piece_geometry.hpp"

namespace tools {

constexpr std::int32_t kColumns = 9;
constexpr std::int32_t kRows = 12;
constexpr std::int32_t kCells = kColumns * kRows;

constexpr bool OnBoard(game::Vector2Int c) {
    return c.x >= 0 && c.x < kColumns && c.y >= 0 && c.y < kRows;
}
constexpr std::int32_t CellIndex(game::Vector2Int c) {
    return c.y * kColumns + c.x;
}
constexpr game::Vector2Int CellAt(std::int32_t index) {
    return {index % kColumns, index / kColumns};
}

// One player's piece laid on the board: kind, origin cell and quarter turns.
struct Placement {
    game::TubeType type = game::TubeType::LINE1;
    game::Vector2Int cell;
    std::int32_t rotate = 0;

    bool operator==(const Placement&) const = default;
    auto operator<=>(const Placement& o) const {
        return std::tuple(static_cast<int>(type), cell.x, cell.y, rotate) <=>
               std::tuple(static_cast<int>(o.type), o.cell.x, o.cell.y, o.rotate);
    }
};

std::int32_t RailwayLength(std::span<const Placement> placements);

// What holds a cell before the player lays anything.
enum class Ground : std::uint8_t { Free, River, Busy };

// A piece the level lays (STATIC or DECORATE), absolute cells and ends.
struct FixedPiece {
    game::TubeType type = game::TubeType::LINE1;
    game::TubeProjectionType projection = game::TubeProjectionType::STATIC;
    std::vector<game::Vector2Int> cells;
    std::vector<End> ends;
};

struct FixedPortal {
    std::optional<End> track;
    bool link = false;
    game::Vector2Int cell;
};

// A level as pure data for the route rules: what holds each cell, the fixed route objects
// and the player's inventory.
struct BoardModel {
    // Reads a level with the game's geometry. A level the rules cannot run on (no start
    // station, a fixed object off the board, two fixed objects on one cell) gets a problem.
    static BoardModel FromLevel(const game::TubeLevel& level,
                                const PieceGeometry& geometry = PieceGeometry::FromGame());

    std::string problem;  // empty when the level can be played
    std::array<Ground, kCells> ground{};
    // Level pieces in file order; STATIC ones belong to the route, DECORATE ones only block.
    std::vector<FixedPiece> levelPieces;
    bool levelPiecesAcceptable = true;        // every level piece lies where the game accepts it
    std::optional<End> start;                 // the start station's start end
    std::vector<End> finish;                  // the finish station's ends
    std::vector<FixedPortal> portals;         // creation order
    std::array<std::int32_t, 7> inventory{};  // player's pieces by TubeType code
    std::vector<Placement> storedSolution;    // the SIMPLE (and HINT) entries, file order

    std::int32_t InventorySize() const;
    std::int32_t InventoryLength() const;
};

// The route check of the game on pure data, step for step: lays the level pieces and the
// placements in order on an occupancy map (a piece at a place the game refuses blocks the
// check, as a wrongly lying piece does), floods from the start end, and requires every
// route piece on the board to carry water.
struct RouteVerdict {
    bool solved = false;
    std::string reason;  // why not, for people
};
RouteVerdict CheckRoute(const BoardModel& board, std::span<const Placement> placements,
                        const PieceGeometry& geometry = PieceGeometry::FromGame());

}  // namespace tools
