#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "game/rules/direction.hpp"
#include "game/rules/piece_kinds.hpp"
#include "game/rules/river_type.hpp"
#include "game/rules/stone_type.hpp"
#include "game/rules/tube_type.hpp"
#include "game/rules/vector_int.hpp"

// The board's rules as plain data and functions: no scene, no component, no engine type.
namespace game::rules {

// An open end of a board object: the cell it stands in and the side the track leaves by.
struct End {
    Vector2Int cell;
    Direction direction = Direction::LEFT;

    constexpr bool operator==(const End&) const = default;
};

// The most cells and ends a shape has: the longest piece's, a station's two ends.
constexpr std::size_t kMaxShapeCells =
    static_cast<std::size_t>(kMaxPieceCells < 2 ? 2 : kMaxPieceCells);
constexpr std::size_t kMaxShapeEnds = 2;

// What one kind of object covers at one rotation, relative to its origin cell.
struct Shape {
    std::array<Vector2Int, kMaxShapeCells> cellData{};
    std::uint8_t cellCount = 0;
    // Track ends in template order; a station's start end first; never the portal link.
    std::array<End, kMaxShapeEnds> endData{};
    std::uint8_t endCount = 0;
    bool link = false;  // a portal link (joins every other portal's link)

    constexpr std::span<const Vector2Int> Cells() const { return {cellData.data(), cellCount}; }
    constexpr std::span<const End> Ends() const { return {endData.data(), endCount}; }
};

// Rotation counts as the game keeps them, 0 to 3 (any count is taken modulo 4).
constexpr std::int32_t QuarterTurns(std::int32_t rotate) {
    return ((rotate % 4) + 4) % 4;
}

// A cell offset turned by quarter turns counter-clockwise about the origin.
constexpr Vector2Int Turn(Vector2Int c, std::int32_t rotate) {
    switch (QuarterTurns(rotate)) {
        case 1:
            return {-c.y, c.x};
        case 2:
            return {-c.x, -c.y};
        case 3:
            return {c.y, -c.x};
        default:
            return c;
    }
}

// A direction turned by quarter turns; the portal link stays the portal link.
constexpr Direction Turn(Direction d, std::int32_t rotate) {
    if (d == Direction::PORTAL) {
        return d;
    }
    return static_cast<Direction>((static_cast<std::int32_t>(d) + QuarterTurns(rotate)) % 4);
}

constexpr Direction Opposite(Direction d) {
    return d == Direction::PORTAL ? d
                                  : static_cast<Direction>((static_cast<std::int32_t>(d) + 2) % 4);
}

constexpr Vector2Int Step(Direction d) {
    switch (d) {
        case Direction::DOWN:
            return {0, -1};
        case Direction::RIGHT:
            return {1, 0};
        case Direction::UP:
            return {0, 1};
        case Direction::LEFT:
            return {-1, 0};
        default:
            return {0, 0};
    }
}

constexpr Vector2Int Add(Vector2Int a, Vector2Int b) {
    return {a.x + b.x, a.y + b.y};
}

// The joining rule of two ends: both portal links, or facing each other across the side of
// two neighbouring cells.
constexpr bool Joins(const End& a, const End& b) {
    if (a.direction == Direction::PORTAL && b.direction == Direction::PORTAL) {
        return true;
    }
    if (a.direction == Direction::PORTAL || b.direction != Opposite(a.direction)) {
        return false;
    }
    return Add(a.cell, Step(a.direction)) == b.cell;
}

// The shape table: the one source of the cells and ends of every object the board holds, at
// every rotation. The templates lay their cell markers and connectors from it; the route
// check, the solver and the level tools read it.
const Shape& PieceShape(TubeType type, std::int32_t rotate);
// The station's piece: the start end (named "PointConnector1") first.
const Shape& StationShape(std::int32_t rotate);
// The track end only; the link is Shape::link.
const Shape& PortalShape(std::int32_t rotate);
const Shape& RiverShape(RiverType type, std::int32_t rotate);
const Shape& StoneShape(StoneType type);

// The unturned ends as the templates name and lay them, in template (connector) order.
std::span<const TemplateEnd> PieceTemplateEnds(TubeType type);
std::span<const TemplateEnd> StationTemplateEnds();
std::span<const TemplateEnd> PortalTemplateEnds();
// Cells covered along an unturned piece: (0, 0) to (n - 1, 0).
std::int32_t PieceCellCount(TubeType type);
// Whether a piece of this kind may lie on river cells.
bool LiesOnWater(TubeType type);

// A shape moved to an origin cell.
struct PlacedShape {
    std::array<Vector2Int, kMaxShapeCells> cellData{};
    std::uint8_t cellCount = 0;
    std::array<End, kMaxShapeEnds> endData{};
    std::uint8_t endCount = 0;

    std::span<const Vector2Int> Cells() const { return {cellData.data(), cellCount}; }
    std::span<const End> Ends() const { return {endData.data(), endCount}; }
};
PlacedShape Place(const Shape& shape, Vector2Int origin);

}  // namespace game::rules
