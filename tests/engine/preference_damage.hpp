#pragma once

// A preference file as the store writes it, one damage done to it, and the check that the
// reader keeps every key the damage did not touch. Shared by the reader's property tests and
// its fuzz target.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/preference_store.hpp"

namespace preference_damage {

// Where one `"key": value` lies in the text: from its opening quote to the byte after its
// digits (the comma or line break that says the number is whole), that byte included.
struct Member {
    std::string key;
    std::int32_t value = 0;
    std::size_t begin = 0;
    std::size_t end = 0;  // one past the byte after the digits
};

struct Laid {
    std::string text;
    std::vector<Member> members;
};

inline std::string QuotedKey(const std::string& key) {
    return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The file the store writes for values (keys must differ), with each member's place.
inline Laid Lay(const std::vector<std::pair<std::string, std::int32_t>>& values) {
    Laid laid;
    laid.text = engine::PreferenceStore::FormatText(values);
    std::size_t from = 0;
    for (const auto& [key, value] : values) {
        const std::string member = QuotedKey(key) + ": " + std::to_string(value);
        const std::size_t at = laid.text.find(member, from);
        if (at == std::string::npos) {
            return {};  // never: the writer writes exactly this
        }
        laid.members.push_back({key, value, at, at + member.size() + 1});
        from = at + member.size();
    }
    return laid;
}

// One change of the text: cut after `at` bytes, or one byte replaced, inserted before `at`,
// or removed.
struct Damage {
    enum class Kind { Cut, Replace, Insert, Remove };
    Kind kind = Kind::Cut;
    std::size_t at = 0;
    char byte = 0;
};

inline std::string Apply(const std::string& text, const Damage& damage) {
    std::string out = text;
    const std::size_t at = std::min(damage.at, text.size());
    switch (damage.kind) {
        case Damage::Kind::Cut:
            out.resize(at);
            break;
        case Damage::Kind::Replace:
            if (at < out.size()) {
                out[at] = damage.byte;
            }
            break;
        case Damage::Kind::Insert:
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), damage.byte);
            break;
        case Damage::Kind::Remove:
            if (at < out.size()) {
                out.erase(at, 1);
            }
            break;
    }
    return out;
}

inline bool Untouched(const Member& member, const Damage& damage) {
    switch (damage.kind) {
        case Damage::Kind::Cut:
            return member.end <= damage.at;
        case Damage::Kind::Insert:
            return damage.at <= member.begin || damage.at >= member.end;
        case Damage::Kind::Replace:
        case Damage::Kind::Remove:
            return damage.at < member.begin || damage.at >= member.end;
    }
    return false;
}

// The first key the reader lost although the damage left its bytes alone, or nothing. A key
// the damage wrote a second time (a changed byte turned SIMPLE_1 into SIMPLE_0) need only be
// there; any other must keep its value.
inline std::optional<std::string> LostIntactKey(const Laid& laid, const Damage& damage) {
    const std::string damaged = Apply(laid.text, damage);
    const engine::PreferenceStore::Parsed parsed = engine::PreferenceStore::ParseText(damaged);
    std::map<std::string, std::int32_t> read;
    for (const auto& [key, value] : parsed.values) {
        read[key] = value;
    }
    for (const Member& member : laid.members) {
        if (!Untouched(member, damage)) {
            continue;
        }
        const auto it = read.find(member.key);
        if (it == read.end()) {
            return member.key + " is lost";
        }
        const std::string quoted = QuotedKey(member.key);
        const std::size_t first = damaged.find(quoted);
        const bool repeated = damaged.find(quoted, first + 1) != std::string::npos;
        if (it->second != member.value && !repeated) {
            return member.key + " reads " + std::to_string(it->second) + " instead of " +
                   std::to_string(member.value);
        }
    }
    return std::nullopt;
}

}  // namespace preference_damage
