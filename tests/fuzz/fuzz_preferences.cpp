// The preference store's reader. Any text gives values and faults, never a crash, and a value
// is only ever kept for a key that held a 32-bit integer. And a file as the store writes it,
// cut or with one byte changed, added or lost, keeps every key whose own bytes are untouched.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../engine/preference_damage.hpp"
#include "engine/storage/preference_store.hpp"

namespace {

void ReadAnyText(std::string_view text) {
    const engine::PreferenceStore::Parsed parsed = engine::PreferenceStore::ParseText(text);
    for (const auto& [key, value] : parsed.values) {
        if (text.find(std::to_string(value)) == std::string_view::npos) {
            std::abort();  // a value the text never held
        }
    }
}

// A key of printable ASCII with now and then a character the writer escapes, or Cyrillic.
std::string KeyFrom(FuzzedDataProvider& in) {
    std::string key;
    const std::size_t length = in.ConsumeIntegralInRange<std::size_t>(0, 16);
    for (std::size_t i = 0; i < length; ++i) {
        const auto b = in.ConsumeIntegral<std::uint8_t>();
        if (b < 95) {
            key += static_cast<char>(0x20 + b);
        } else if (b < 110) {
            static const char* const kOdd[] = {"\"", "\\", "\n", "\x01", "\xd0\xb4"};
            key += kOdd[b % 5];
        } else {
            key += static_cast<char>('A' + b % 26);
        }
    }
    return key;
}

void DamageAWrittenFile(FuzzedDataProvider& in) {
    std::vector<std::pair<std::string, std::int32_t>> values;
    std::set<std::string> keys;
    const int count = in.ConsumeIntegralInRange<int>(0, 24);
    for (int i = 0; i < count; ++i) {
        std::string key = KeyFrom(in);
        const auto value = in.ConsumeIntegral<std::int32_t>();
        if (keys.insert(key).second) {
            values.emplace_back(std::move(key), value);
        }
    }
    const preference_damage::Laid laid = preference_damage::Lay(values);
    if (laid.members.size() != values.size()) {
        std::abort();  // the writer wrote something else
    }
    preference_damage::Damage damage;
    damage.kind =
        static_cast<preference_damage::Damage::Kind>(in.ConsumeIntegralInRange<int>(0, 3));
    damage.at = in.ConsumeIntegralInRange<std::size_t>(0, laid.text.size());
    damage.byte = in.ConsumeIntegral<char>();
    if (preference_damage::LostIntactKey(laid, damage)) {
        std::abort();  // a key the damage did not touch is lost
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadAnyText(std::string_view(reinterpret_cast<const char*>(data), size));
    FuzzedDataProvider in(data, size);
    DamageAWrittenFile(in);
    return 0;
}
