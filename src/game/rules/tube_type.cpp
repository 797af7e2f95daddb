/*
 * Finds a piece type's row in the rules' table and reads the length from it; a type without a row
 * ends in ThrowTuneTypeOutOfRange.
 */
#include "game/rules/tube_type.hpp"

namespace game {

namespace rules {

const PieceKind& KindOf(TubeType type) {
    if (const PieceKind* kind = FindPieceKind(type)) {
        return *kind;
    }
    ThrowTuneTypeOutOfRange(static_cast<std::int32_t>(type));
}

}  // namespace rules

std::int32_t TubeTypeExtension::GetLenght(TubeType tuneType) {
    return rules::KindOf(tuneType).length;
}

}  // namespace game
