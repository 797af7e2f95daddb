#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/tube/direction.hpp"
#include "game/tube/river_type.hpp"
#include "game/tube/stone_type.hpp"
#include "game/tube/tube_type.hpp"
#include "game/tube/vector_int.hpp"

namespace tools {

// An open end of a board object: the cell it stands in and the side the track leaves by.
struct End {
    game::Vector2Int cell;
    game::Direction direction = game::Direction::LEFT;

    bool operator==(const End&) const = default;
};

// What one kind of object covers at one rotation, relative to its origin cell.
struct Shape {
    std::vector<game::Vector2Int> cells;
    std::vector<End> ends;  // template order; a station's start end first, a portal's track end
    bool link = false;      // a portal link (joins every other portal)
};

// The covered cells and ends of every board object, per rotation, read off the game's own
// templates: each is built once in a headless scene and its cell markers and connectors are
// read, so the tools cannot drift from what the game lays.
class PieceGeometry {
  public:
    static const PieceGeometry& FromGame();

    const Shape& Piece(game::TubeType type, std::int32_t rotate) const;
    const Shape& Station(std::int32_t rotate) const;
    const Shape& Portal(std::int32_t rotate) const;
    const Shape& River(game::RiverType type, std::int32_t rotate) const;
    const Shape& Stone(game::StoneType type) const;

  private:
    PieceGeometry();

    std::array<std::array<Shape, 4>, 7> pieces_;  // by TubeType code
    std::array<Shape, 4> station_;
    std::array<Shape, 4> portal_;
    std::array<std::array<Shape, 4>, 2> rivers_;
    std::array<Shape, 3> stones_;
};

// Rotation counts as the game keeps them, 0 to 3.
std::int32_t QuarterTurns(std::int32_t rotate);

}  // namespace tools
