/*
 * Decides by its role whether a piece is fixed on the board; a number cast from outside the four
 * roles gets no answer and ends in ThrowTuneTypeOutOfRange.
 */
#include "game/rules/tube_projection_type.hpp"

namespace game {

bool TubeProjectionTypeExtension::NotMovable(TubeProjectionType tuneType) {
    switch (tuneType) {
        case TubeProjectionType::SIMPLE:
            return false;
        case TubeProjectionType::STATIC:
        case TubeProjectionType::HINT:
        case TubeProjectionType::DECORATE:
            return true;
    }
    ThrowTuneTypeOutOfRange(static_cast<std::int32_t>(tuneType));
}

}  // namespace game
