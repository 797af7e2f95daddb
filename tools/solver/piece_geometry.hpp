#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/rules/shape_table.hpp"

namespace tools {

using game::rules::End;
using game::rules::QuarterTurns;

// What one kind of object covers at one rotation, relative to its origin cell, as lists.
struct Shape {
    std::vector<game::Vector2Int> cells;
    std::vector<End> ends;  // template order; a station's start end first, a portal's track end
    bool link = false;      // a portal link (joins every other portal)
};

// The rules core's shape table as lists, for the level tools.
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

    std::array<std::array<Shape, 4>, game::rules::kTubeTypeCodes> pieces_;  // by TubeType code
    std::array<Shape, 4> station_;
    std::array<Shape, 4> portal_;
    std::array<std::array<Shape, 4>, game::rules::kRiverKinds.size()> rivers_;
    std::array<Shape, 3> stones_;
};

}  // namespace tools
