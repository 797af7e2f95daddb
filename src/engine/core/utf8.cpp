/*
 * Sorts the lead byte into a length class, then checks the bytes after it, so a caller gets either
 * a whole sequence's length or 0.
 */
#include "engine/core/utf8.hpp"

namespace engine {

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    // Reads past the end give 0, which is no continuation byte, so a sequence cut short fails in
    // tail.
    const auto byte = [&](std::size_t k) {
        return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0u;
    };
    const auto tail = [&](std::size_t k) { return (byte(k) & 0xc0) == 0x80; };
    const unsigned lead = byte(0);
    if (at >= text.size()) {
        return 0;
    }
    if (lead < 0x80) {
        return 1;
    }
    // Leads 0xc0 and 0xc1 fall through to 0, as they could only encode values below 0x80.
    if (lead >= 0xc2 && lead <= 0xdf) {
        return tail(1) ? 2 : 0;
    }
    if (lead >= 0xe0 && lead <= 0xef) {
        const unsigned second = byte(1);
        if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second >= 0xa0)) {
            return 0;  // overlong, or a surrogate
        }
        return tail(1) && tail(2) ? 3 : 0;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        const unsigned second = byte(1);
        if ((lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second >= 0x90)) {
            return 0;  // overlong, or past U+10FFFF
        }
        return tail(1) && tail(2) && tail(3) ? 4 : 0;
    }
    return 0;
}

}  // namespace engine
