#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// The length of the well-formed UTF-8 sequence that starts at text[at] (1 for ASCII), or 0
// when the bytes there are not one: a stray continuation byte, an overlong form, a surrogate,
// a code point past U+10FFFF, or a sequence the text's end cuts short.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

}  // namespace engine
