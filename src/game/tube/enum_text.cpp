/*
 * Raises the range error the board enumerations share, with the offending number in its text.
 */
#include "game/tube/enum_text.hpp"

#include "engine/core/errors.hpp"

namespace game {

void ThrowTuneTypeOutOfRange(std::int64_t value) {
    throw engine::ArgumentOutOfRange(std::string(kTuneTypeParam),
                                     "Unexpected value " + std::to_string(value));
}

}  // namespace game
