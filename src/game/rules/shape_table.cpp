/*
 * Builds the cells and ends of the board's objects at their turns once, then hands out references
 * to the finished shapes. Turned makes one shape from a template, Table fills its arrays with
 * them, and the shape functions reduce a rotation to 0 to 3 and look the result up. Place then
 * moves such a shape from its own origin to a cell of the board.
 */
#include "game/rules/shape_table.hpp"

#include <stdexcept>
#include <string>

#include "game/rules/enum_text.hpp"
#include "game/rules/tube_type.hpp"

namespace game::rules {
namespace {

using D = Direction;

// The start end is the one on the right, named "PointConnector1".
constexpr std::array<TemplateEnd, 2> kStation{
    {{"PointConnector2", {0, 0}, D::LEFT}, {"PointConnector1", {1, 0}, D::RIGHT}}};
constexpr std::array<TemplateEnd, 2> kPortal{
    {{"TubeConnector", {0, 0}, D::DOWN}, {"PortalConnector", {0, 0}, D::PORTAL}}};

// Lays the cells in a row from (0, 0) and turns each about that origin: for two cells, (1, 0)
// becomes (0, 1) at one quarter turn and (-1, 0) at two. The arrays are filled without a bounds
// check, so cells must not exceed kMaxShapeCells, nor the ends other than the portal link
// kMaxShapeEnds.
Shape Turned(std::int32_t cells, std::span<const TemplateEnd> ends, std::int32_t rotate) {
    Shape shape;
    for (std::int32_t k = 0; k < cells; ++k) {
        shape.cellData[shape.cellCount++] = Turn(Vector2Int{k, 0}, rotate);
    }
    for (const TemplateEnd& e : ends) {
        if (e.direction == D::PORTAL) {
            // The link has no side to be faced from, so it becomes a flag and takes no place among
            // the ends.
            shape.link = true;
            continue;
        }
        shape.endData[shape.endCount++] = {Turn(e.cell, rotate), Turn(e.direction, rotate)};
    }
    return shape;
}

// The arrays are indexed by the enum's own value, so river and stone types must number from 0
// without gaps. A piece code that kPieceKinds does not list keeps an empty shape.
struct Table {
    std::array<std::array<Shape, 4>, kTubeTypeCodes> pieces{};
    std::array<Shape, 4> station{};
    std::array<Shape, 4> portal{};
    std::array<std::array<Shape, 4>, kRiverKinds.size()> rivers{};
    std::array<Shape, kObstacleKinds.size()> stones{};

    Table() {
        for (std::int32_t r = 0; r < 4; ++r) {
            for (const PieceKind& kind : kPieceKinds) {
                pieces[static_cast<std::size_t>(kind.type)][r] = Turned(kind.cells, kind.ends, r);
            }
            Shape s = Turned(2, kStation, r);
            // Done on the shape and not in kStation, because StationTemplateEnds must keep handing
            // out the template's own order.
            std::swap(s.endData[0], s.endData[1]);  // the start end first
            station[r] = s;
            portal[r] = Turned(1, kPortal, r);
            for (auto& river : rivers) {
                river[r] = Turned(1, {}, r);
            }
        }
        for (Shape& stone : stones) {
            stone = Turned(1, {}, 0);
        }
    }
};

const Table& TheTable() {
    // Built on the first call, which C++ guards against threads arriving together, and constant
    // afterwards.
    static const Table table;
    return table;
}

}  // namespace

std::span<const TemplateEnd> PieceTemplateEnds(TubeType type) {
    return KindOf(type).ends;
}

std::span<const TemplateEnd> StationTemplateEnds() {
    return kStation;
}

std::span<const TemplateEnd> PortalTemplateEnds() {
    return kPortal;
}

std::int32_t PieceCellCount(TubeType type) {
    return KindOf(type).cells;
}

bool LiesOnWater(TubeType type) {
    return KindOf(type).onWater;
}

const Shape& PieceShape(TubeType type, std::int32_t rotate) {
    return TheTable().pieces[static_cast<std::size_t>(KindOf(type).type)][QuarterTurns(rotate)];
}

const Shape& StationShape(std::int32_t rotate) {
    return TheTable().station[QuarterTurns(rotate)];
}

const Shape& PortalShape(std::int32_t rotate) {
    return TheTable().portal[QuarterTurns(rotate)];
}

const Shape& RiverShape(RiverType type, std::int32_t rotate) {
    // Checked before the lookup, since the type's value is used as an array index and a stray one
    // would read past the table.
    if (FindRiverKind(type) == nullptr) {
        throw std::out_of_range("riverType: " + std::to_string(static_cast<std::int32_t>(type)));
    }
    return TheTable().rivers[static_cast<std::size_t>(type)][QuarterTurns(rotate)];
}

const Shape& StoneShape(StoneType type) {
    if (FindObstacleKind(type) == nullptr) {
        throw std::out_of_range("homeType: " + std::to_string(static_cast<std::int32_t>(type)));
    }
    return TheTable().stones[static_cast<std::size_t>(type)];
}

// Only the cells move; directions stay as they are. The origin is not checked, so cells may land
// off the board and callers must test them. Shape::link is not carried over.
PlacedShape Place(const Shape& shape, Vector2Int origin) {
    PlacedShape placed;
    for (const Vector2Int c : shape.Cells()) {
        placed.cellData[placed.cellCount++] = Add(c, origin);
    }
    for (const End& e : shape.Ends()) {
        placed.endData[placed.endCount++] = {Add(e.cell, origin), e.direction};
    }
    return placed;
}

}  // namespace game::rules
