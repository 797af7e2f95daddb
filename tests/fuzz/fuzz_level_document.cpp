// The level document reader: any text is read or refused with a reason, never crashes, and a
// level it reads is written and read back to the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/level/level_document.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto level = game::LevelDocument::Parse(text, "fuzz", &error);
    if (!level) {
        if (error.empty()) {
            std::abort();  // a refusal always says why
        }
        return 0;
    }
    const std::string written = game::LevelDocument::Write(*level);
    const auto again = game::LevelDocument::Parse(written, "fuzz-written", &error);
    if (!again || game::LevelDocument::Write(*again) != written) {
        std::abort();
    }
    return 0;
}
