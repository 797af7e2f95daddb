// The share code reader: any text is a level or a refusal with its reason, never a crash; a
// level read from a code gives the same level back through its own code. The input is read
// twice: as a code typed in, and as the packed bytes of a code whose checksum is right (a
// random text almost never passes the checksum, and the unpacker behind it would go unfuzzed).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/level/share_code.hpp"

namespace {

void Read(std::string_view code) {
    std::string error;
    const auto level = game::ShareCode::Decode(code, &error);
    if (!level) {
        if (error.empty()) {
            std::abort();  // a refusal without its reason
        }
        return;
    }
    std::string again;
    const auto back = game::ShareCode::Decode(game::ShareCode::Encode(*level), &again);
    if (!back || !(*back == *level)) {
        std::abort();  // the level's own code reads as another level
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Read(input);
    if (size <= game::ShareCode::kMaxLength / 2) {
        Read(game::ShareCode::OfBytes(input));
    }
    return 0;
}
