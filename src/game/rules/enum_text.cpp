/*
 * Holds the shared throw for a bad enumeration code, putting the code's number in the error text.
 */
#include "game/rules/enum_text.hpp"

#include "game/rules/errors.hpp"

namespace game {

void ThrowTuneTypeOutOfRange(std::int64_t value) {
    throw rules::ArgumentOutOfRange(std::string(kTuneTypeParam),
                                    "Unexpected value " + std::to_string(value));
}

}  // namespace game
