// The share code reader: any text is a level or a refusal with its reason, never a crash; a
// level read from a code gives the same level back through its own code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/level/share_code.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto level = game::ShareCode::Decode(code, &error);
    if (!level) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    std::string again;
    const auto back = game::ShareCode::Decode(game::ShareCode::Encode(*level), &again);
    if (!back || !(*back == *level)) {
        std::abort();
    }
    return 0;
}
