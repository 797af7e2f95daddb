#include "engine/storage/safe_json.hpp"

#include <cmath>
#include <limits>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Thrown from the parser callback to stop at the first level too deep, instead of
// reading on through the rest of a hostile document.
struct TooDeep {};

void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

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
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t kMaxShown = 40;
    if (text.size() > kMaxShown) {
        text = text.substr(0, kMaxShown) + "...";
    }
    return text;
}

}  // namespace

std::optional<Json> ParseJsonSafely(std::string_view text, std::string_view sourceName,
                                    std::string* error) {
    const auto callback = [](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start ||
             event == Json::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth) {
            throw TooDeep{};
        }
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), callback);
    } catch (const TooDeep&) {
        SetError(error, std::string(sourceName) + ": nesting deeper than " +
                            std::to_string(kMaxJsonDepth) + " levels");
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
