#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/rules/level/tube_level.hpp"

namespace game {

// A level as a short text that can be handed to anyone: the level document packed into
// bytes, followed by a CRC-32 of them, written in the URL-safe base64 alphabet without
// padding. A level whose values all fit the board packs every object into two bytes;
// anything else takes a general form that keeps every value.
struct ShareCode {
    // The longest code read; anything longer is refused before it is decoded.
    static constexpr std::size_t kMaxLength = 8192;

    static std::string Encode(const TubeLevel& level);
    // The level of a code, read as a level file is read. A damaged or foreign code gives
    // nothing back and a line naming the fault in error; it never throws.
    static std::optional<TubeLevel> Decode(std::string_view code, std::string* error);
    // The code of packed bytes (the form's byte first): their checksum added, the whole in
    // base64. Encode writes a level's bytes so; fuzzing makes codes of bytes of its own, so
    // that the unpacker is reached past the checksum.
    static std::string OfBytes(std::string_view bytes);
};

}  // namespace game
