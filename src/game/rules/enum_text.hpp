#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// One row of an enumeration's table: the member and its name as logs and dumps show it.
template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

// The member name, or the decimal code for a value outside the table, so a log line
// about a broken value still says what it was.
template <class E, std::size_t N>
std::string EnumToString(const std::array<EnumName<E>, N>& table, E value) {
    for (const auto& row : table) {
        if (row.value == value) {
            return std::string(row.name);
        }
    }
    return std::to_string(static_cast<std::int64_t>(value));
}

template <class E, std::size_t N>
std::optional<E> EnumFromName(const std::array<EnumName<E>, N>& table, std::string_view name) {
    for (const auto& row : table) {
        if (row.name == name) {
            return row.value;
        }
    }
    return std::nullopt;
}

template <class E, std::size_t N>
constexpr bool EnumHasCode(const std::array<EnumName<E>, N>& table, std::int32_t code) {
    for (const auto& row : table) {
        if (static_cast<std::int32_t>(row.value) == code) {
            return true;
        }
    }
    return false;
}

// The board enumerations report a value outside their table under this parameter name.
inline constexpr std::string_view kTuneTypeParam = "tuneType";

[[noreturn]] void ThrowTuneTypeOutOfRange(std::int64_t value);

}  // namespace game
