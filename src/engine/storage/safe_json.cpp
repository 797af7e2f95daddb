/*
 * Turns JSON text from outside into a document, and its fields into checked C++ values. Text first
 * passes a byte scan that bounds its size, nesting and keys per object; only then does it reach
 * the parser, whose exceptions become an error text. The field readers share one lookup and one
 * way of quoting a bad value. The return value tells of failure; the optional error string only
 * describes it.
 */
#include "engine/storage/safe_json.hpp"

#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// A null error means the caller wants no description; the result is the same either way.
void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

// The result points into j, so it holds only while j is neither changed nor destroyed. On null the
// error is already set and callers just return false.
const Json* FindField(const Json& j, const char* key, std::string* error) {
    if (!j.is_object()) {
        SetError(error, std::string("cannot read '") + key + "': not an object");
        return nullptr;
    }
    const auto it = j.find(key);
    if (it == j.end()) {
        SetError(error, std::string("'") + key + "' is missing");
        return nullptr;
    }
    return &*it;
}

std::string Describe(const Json& value) {
    // The replace handler matters if a string holds invalid UTF-8: the default one would throw in
    // the middle of reporting an error.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t kMaxShown = 40;
    if (text.size() > kMaxShown) {
        text = text.substr(0, kMaxShown) + "...";
    }
    return text;
}

}  // namespace

// Brackets are counted, not matched: a '}' also closes a '['. Wrong syntax passes through here and
// gets the parser's own message.
std::optional<std::string> CheckJsonShape(std::string_view text) {
    if (text.size() > kMaxJsonBytes) {
        return "larger than " + std::to_string(kMaxJsonBytes) + " bytes";
    }
    // One pass over the bytes: strings are skipped (with their escapes), brackets counted.
    // Per open bracket: whether it is an object, and the members seen in it so far.
    struct Open {
        bool object;
        std::size_t members;
    };
    std::vector<Open> open;
    open.reserve(kMaxJsonDepth + 1);
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') {
            // The reader would take it for the end and skip whatever follows.
            return "a NUL byte at offset " + std::to_string(i);
        }
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '{':
            case '[':
                // Tested before pushing: 64 open brackets are allowed, the 65th is refused.
                if (open.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
                    return "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
                }
                open.push_back({c == '{', 0});
                break;
            case '}':
            case ']':
                if (open.empty()) {
                    return std::nullopt;  // unbalanced: the reader says where
                }
                open.pop_back();
                break;
            case ':':
                // Outside strings each colon in an object stands for one key, so the 257th is
                // refused. Repeated keys count each time, and closing an inner object brings back
                // the outer one's count.
                if (!open.empty() && open.back().object &&
                    ++open.back().members > kMaxJsonObjectMembers) {
                    return "an object with more than " + std::to_string(kMaxJsonObjectMembers) +
                           " keys";
                }
                break;
            default:
                break;
        }
    }
    return std::nullopt;
}

std::optional<Json> ParseJsonSafely(std::string_view text, std::string_view sourceName,
                                    std::string* error) {
    if (auto fault = CheckJsonShape(text)) {
        SetError(error, std::string(sourceName) + ": " + *fault);
        return std::nullopt;
    }
    // Both handlers fall through to the nullopt below. The second covers failures that are not the
    // library's own, such as running out of memory.
    try {
        // No parser callback: the shape is known to be safe, and the callback path is slow.
        return Json::parse(text.begin(), text.end(), nullptr, true, false);
    } catch (const Json::exception& e) {
        SetError(error, std::string(sourceName) + ": " + e.what());
    } catch (const std::exception& e) {
        SetError(error, std::string(sourceName) + ": cannot parse: " + e.what());
    }
    return std::nullopt;
}

bool ToInt32(const Json& value, std::string_view label, int32_t& out, std::string* error) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    bool ok = false;
    // Unsigned comes first because is_number_integer is true for unsigned values too, and reading
    // 18446744073709551615 as int64_t would give -1, which is in range. So 2147483648 is refused
    // here, -2147483648 passes below, and 3.0 is refused as a floating-point value.
    if (value.is_number_unsigned()) {
        ok = value.get<uint64_t>() <= static_cast<uint64_t>(kMax);
    } else if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        ok = v >= kMin && v <= kMax;
    }
    if (!ok) {
        SetError(error,
                 "'" + std::string(label) + "' must be a 32-bit integer, got " + Describe(value));
        return false;
    }
    out = static_cast<int32_t>(value.get<int64_t>());
    return true;
}

bool ReadInt32(const Json& j, const char* key, int32_t& out, std::string* error) {
    const Json* value = FindField(j, key, error);
    return value != nullptr && ToInt32(*value, key, out, error);
}

bool ReadBool(const Json& j, const char* key, bool& out, std::string* error) {
    const Json* value = FindField(j, key, error);
    if (value == nullptr) {
        return false;
    }
    if (!value->is_boolean()) {
        SetError(error,
                 std::string("'") + key + "' must be true or false, got " + Describe(*value));
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool ReadFloat(const Json& j, const char* key, float& out, std::string* error) {
    const Json* value = FindField(j, key, error);
    if (value == nullptr) {
        return false;
    }
    // The range is tested in double, before narrowing: 1e39 is valid JSON but too large for a
    // float. Integers are accepted, and a NaN fails the comparison.
    const bool ok =
        value->is_number() && std::abs(value->get<double>()) <= std::numeric_limits<float>::max();
    if (!ok) {
        SetError(error,
                 std::string("'") + key + "' must be a finite number, got " + Describe(*value));
        return false;
    }
    out = static_cast<float>(value->get<double>());
    return true;
}

bool ReadString(const Json& j, const char* key, std::string& out, std::string* error) {
    const Json* value = FindField(j, key, error);
    if (value == nullptr) {
        return false;
    }
    if (!value->is_string()) {
        SetError(error, std::string("'") + key + "' must be a string, got " + Describe(*value));
        return false;
    }
    out = value->get<std::string>();
    return true;
}

}  // namespace engine
