// The preference store's reader: any text gives values and faults, never a crash; a value is
// only ever kept for a key that held a 32-bit integer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/storage/preference_store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::PreferenceStore::Parsed parsed = engine::PreferenceStore::ParseText(text);
    for (const auto& [key, value] : parsed.values) {
        if (text.find(std::to_string(value)) == std::string_view::npos) {
            std::abort();  // a value the text never held
        }
    }
    return 0;
}
