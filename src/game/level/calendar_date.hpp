#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// A day of the calendar (proleptic Gregorian), as the level of the day is kept by: written
// "2027-01-04", keyed "20270104".
struct CalendarDate {
    std::int32_t year = 1970;
    std::int32_t month = 1;  // 1..12
    std::int32_t day = 1;    // 1..31

    // "YYYY-MM-DD" of a day that exists; anything else is nothing.
    static std::optional<CalendarDate> Parse(std::string_view text);
    // The day so many days after 1970-01-01 (before it when negative).
    static CalendarDate FromDays(std::int64_t days);

    std::int64_t Days() const;  // days since 1970-01-01
    // 0 Monday .. 6 Sunday.
    std::int32_t Weekday() const;
    CalendarDate Plus(std::int64_t days) const { return FromDays(Days() + days); }
    std::string ToString() const;  // "2027-01-04"
    std::string Key() const;       // "20270104"

    bool operator==(const CalendarDate&) const = default;
};

}  // namespace game
