/*
 * Copies the game's shape table into vectors once and then answers each lookup with a reference
 * into that copy. The constructor fills rotations 0 to 3, and the lookups reduce the rotation with
 * QuarterTurns to pick one. The single instance is static, so the references stay valid while the
 * program runs.
 */
#include "tools/solver/piece_geometry.hpp"

namespace tools {
namespace {

Shape Listed(const game::rules::Shape& shape) {
    return {{shape.Cells().begin(), shape.Cells().end()},
            {shape.Ends().begin(), shape.Ends().end()},
            shape.link};
}

}  // namespace

const PieceGeometry& PieceGeometry::FromGame() {
    // Built on the first call; C++ makes that initialization safe when several threads arrive
    // together.
    static const PieceGeometry geometry;
    return geometry;
}

PieceGeometry::PieceGeometry() {
    for (std::int32_t r = 0; r < 4; ++r) {
        // Only the listed kinds are filled. Other codes keep an empty Shape, which is why Piece
        // checks the type first.
        for (const game::rules::PieceKind& kind : game::rules::kPieceKinds) {
            pieces_[static_cast<std::size_t>(kind.type)][r] =
                Listed(game::rules::PieceShape(kind.type, r));
        }
        station_[r] = Listed(game::rules::StationShape(r));
        portal_[r] = Listed(game::rules::PortalShape(r));
        for (const game::rules::RiverKind& kind : game::rules::kRiverKinds) {
            rivers_[static_cast<std::size_t>(kind.type)][r] =
                Listed(game::rules::RiverShape(kind.type, r));
        }
    }
    // Stones have no rotation, so the code alone is the index.
    for (std::int32_t code = 0; code < 3; ++code) {
        stones_[code] = Listed(game::rules::StoneShape(static_cast<game::StoneType>(code)));
    }
}

const Shape& PieceGeometry::Piece(game::TubeType type, std::int32_t rotate) const {
    game::rules::PieceShape(type, rotate);  // throws for a code without a piece
    return pieces_[static_cast<std::size_t>(type)][QuarterTurns(rotate)];
}

const Shape& PieceGeometry::Station(std::int32_t rotate) const {
    return station_[QuarterTurns(rotate)];
}

const Shape& PieceGeometry::Portal(std::int32_t rotate) const {
    return portal_[QuarterTurns(rotate)];
}

const Shape& PieceGeometry::River(game::RiverType type, std::int32_t rotate) const {
    // The result is dropped; a type that this call rejects by throwing never reaches the index
    // below.
    game::rules::RiverShape(type, rotate);
    return rivers_[static_cast<std::size_t>(type)][QuarterTurns(rotate)];
}

const Shape& PieceGeometry::Stone(game::StoneType type) const {
    game::rules::StoneShape(type);
    return stones_[static_cast<std::size_t>(type)];
}

}  // namespace tools
