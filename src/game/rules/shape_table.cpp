#include "game/rules/shape_table.hpp"

#include <stdexcept>
#include <string>

#include "game/rules/enum_text.hpp"

namespace game::rules {
namespace {

using D = Direction;

constexpr std::array<TemplateEnd, 2> kStraight1{
    {{"PointConnector1", {0, 0}, D::LEFT}, {"PointConnector2", {0, 0}, D::RIGHT}}};
constexpr std::array<TemplateEnd, 2> kStraight2{
    {{"PointConnector1", {0, 0}, D::LEFT}, {"PointConnector2", {1, 0}, D::RIGHT}}};
constexpr std::array<TemplateEnd, 2> kStraight3{
    {{"PointConnector1", {0, 0}, D::LEFT}, {"PointConnector2", {2, 0}, D::RIGHT}}};
constexpr std::array<TemplateEnd, 2> kStraight4{
    {{"PointConnector1", {0, 0}, D::LEFT}, {"PointConnector2", {3, 0}, D::RIGHT}}};
constexpr std::array<TemplateEnd, 2> kCorner{
    {{"PointConnector1", {0, 0}, D::LEFT}, {"PointConnector2", {0, 0}, D::DOWN}}};
// The start end is the one on the right, named "PointConnector1".
constexpr std::array<TemplateEnd, 2> kStation{
    {{"PointConnector2", {0, 0}, D::LEFT}, {"PointConnector1", {1, 0}, D::RIGHT}}};
constexpr std::array<TemplateEnd, 2> kPortal{
    {{"TubeConnector", {0, 0}, D::DOWN}, {"PortalConnector", {0, 0}, D::PORTAL}}};

constexpr std::int32_t kCellsOf[7] = {0, 1, 2, 3, 4, 1, 1};

std::int32_t PieceCode(TubeType type) {
    const auto code = static_cast<std::int32_t>(type);
    if (code < 1 || code > 6) {
        ThrowTuneTypeOutOfRange(code);
    }
    return code;
}

Shape Turned(std::int32_t cells, std::span<const TemplateEnd> ends, std::int32_t rotate) {
    Shape shape;
    for (std::int32_t k = 0; k < cells; ++k) {
        shape.cellData[shape.cellCount++] = Turn(Vector2Int{k, 0}, rotate);
    }
    for (const TemplateEnd& e : ends) {
        if (e.direction == D::PORTAL) {
            shape.link = true;
            continue;
        }
        shape.endData[shape.endCount++] = {Turn(e.cell, rotate), Turn(e.direction, rotate)};
    }
    return shape;
}

struct Table {
    std::array<std::array<Shape, 4>, 7> pieces{};
    std::array<Shape, 4> station{};
    std::array<Shape, 4> portal{};
    std::array<std::array<Shape, 4>, 2> rivers{};
    std::array<Shape, 3> stones{};

    Table() {
        for (std::int32_t r = 0; r < 4; ++r) {
            for (std::int32_t code = 1; code <= 6; ++code) {
                const auto type = static_cast<TubeType>(code);
                pieces[code][r] = Turned(kCellsOf[code], PieceTemplateEnds(type), r);
            }
            Shape s = Turned(2, kStation, r);
            std::swap(s.endData[0], s.endData[1]);  // the start end first
            station[r] = s;
            portal[r] = Turned(1, kPortal, r);
            rivers[0][r] = Turned(1, {}, r);
            rivers[1][r] = Turned(1, {}, r);
        }
        for (Shape& stone : stones) {
            stone = Turned(1, {}, 0);
        }
    }
};

const Table& TheTable() {
    static const Table table;
    return table;
}

}  // namespace

std::span<const TemplateEnd> PieceTemplateEnds(TubeType type) {
    switch (PieceCode(type)) {
        case 2:
            return kStraight2;
        case 3:
            return kStraight3;
        case 4:
            return kStraight4;
        case 5:
            return kCorner;
        default:  // LINE1 and the bridge
            return kStraight1;
    }
}

std::span<const TemplateEnd> StationTemplateEnds() {
    return kStation;
}

std::span<const TemplateEnd> PortalTemplateEnds() {
    return kPortal;
}

std::int32_t PieceCellCount(TubeType type) {
    return kCellsOf[PieceCode(type)];
}

const Shape& PieceShape(TubeType type, std::int32_t rotate) {
    return TheTable().pieces[PieceCode(type)][QuarterTurns(rotate)];
}

const Shape& StationShape(std::int32_t rotate) {
    return TheTable().station[QuarterTurns(rotate)];
}

const Shape& PortalShape(std::int32_t rotate) {
    return TheTable().portal[QuarterTurns(rotate)];
}

const Shape& RiverShape(RiverType type, std::int32_t rotate) {
    const auto code = static_cast<std::int32_t>(type);
    if (code < 0 || code > 1) {
        throw std::out_of_range("riverType: " + std::to_string(code));
    }
    return TheTable().rivers[code][QuarterTurns(rotate)];
}

const Shape& StoneShape(StoneType type) {
    const auto code = static_cast<std::int32_t>(type);
    if (code < 0 || code > 2) {
        throw std::out_of_range("homeType: " + std::to_string(code));
    }
    return TheTable().stones[code];
}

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
