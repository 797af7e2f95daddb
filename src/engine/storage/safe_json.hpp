#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/text_file.hpp"

namespace engine {

// Deepest nesting of arrays and objects a document may have. Deeper documents are
// refused before parsing: the JSON library has no limit and would crash copying them.
inline constexpr int kMaxJsonDepth = 64;

// The most keys one object may hold. The documents' objects have a few; the reader keeps
// keys in order by searching them, so a hostile object of many keys would cost quadratic time.
inline constexpr std::size_t kMaxJsonObjectMembers = 256;
// The longest document read (the same limit as for any text file the game reads).
inline constexpr std::size_t kMaxJsonBytes = kMaxTextFileBytes;

// One linear pass that refuses what the reader must never see: nesting deeper than
// kMaxJsonDepth, an object of more than kMaxJsonObjectMembers keys, a NUL byte (the reader
// would stop there and ignore the rest), more than kMaxJsonBytes. The fault, or nothing.
std::optional<std::string> CheckJsonShape(std::string_view text);

// Parses text that came from outside (a level file, a tutorial script, the preference
// file). Never throws: on failure returns nullopt and, when error is given, a line
// naming sourceName and what is wrong.
std::optional<nlohmann::ordered_json> ParseJsonSafely(std::string_view text,
                                                      std::string_view sourceName,
                                                      std::string* error);

// Readers of typed fields of an object. Each returns false and leaves out untouched when
// the key is missing or the value has the wrong type or range; error (when given) gets
// a short text naming the key. Callers add the file name.
bool ReadInt32(const nlohmann::ordered_json& j, const char* key, int32_t& out, std::string* error);
bool ReadBool(const nlohmann::ordered_json& j, const char* key, bool& out, std::string* error);
bool ReadFloat(const nlohmann::ordered_json& j, const char* key, float& out, std::string* error);
bool ReadString(const nlohmann::ordered_json& j, const char* key, std::string& out,
                std::string* error);

// The same checks on a bare value (an element of an array); label names it in the error.
bool ToInt32(const nlohmann::ordered_json& value, std::string_view label, int32_t& out,
             std::string* error);

// An enumeration stored as its integer code; codes outside [min, max] are refused.
template <typename E>
bool ReadEnumCode(const nlohmann::ordered_json& j, const char* key, int32_t min, int32_t max,
                  E& out, std::string* error) {
    int32_t code = 0;
    if (!ReadInt32(j, key, code, error)) {
        return false;
    }
    if (code < min || code > max) {
        if (error != nullptr) {
            *error = std::string("'") + key + "' has code " + std::to_string(code) + ", expected " +
                     std::to_string(min) + ".." + std::to_string(max);
        }
        return false;
    }
    out = static_cast<E>(code);
    return true;
}

}  // namespace engine
