/*
 * Turns calendar dates into day numbers counted from 1970-01-01 and back, and reads and writes
 * them as text. Validity of a parsed date and the weekday both come from the day number. The two
 * conversions must stay exact inverses, because Parse accepts a date when it survives the trip
 * there and back.
 */
#include "game/level/calendar_date.hpp"

#include <cstdio>

namespace game {
namespace {

// Days from 1970-01-01 to a civil date, and back, counted in 400-year eras (the Gregorian
// calendar repeats every 146097 days).
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // Years are counted from March, so a leap day falls at the very end: 2024-02-29 belongs to
    // year 2023 here.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so a negative year is shifted first: -1 gives era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Days before the month, with March as 0: April is 1, and (153 * 1 + 2) / 5 gives 31, the
    // length of March.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Does no bounds check: Parse tests the length first.
bool Digits(std::string_view text, std::size_t from, std::size_t count, std::int32_t& out) {
    out = 0;
    for (std::size_t k = from; k < from + count; ++k) {
        if (text[k] < '0' || text[k] > '9') {
            return false;
        }
        out = out * 10 + (text[k] - '0');
    }
    return true;
}

}  // namespace

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    CalendarDate date;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !Digits(text, 0, 4, date.year) ||
        !Digits(text, 5, 2, date.month) || !Digits(text, 8, 2, date.day)) {
        return std::nullopt;
    }
    // A day that does not exist (2027-02-30) comes back as another one.
    if (date.month < 1 || date.month > 12 || date.day < 1 || FromDays(date.Days()) != date) {
        return std::nullopt;
    }
    return date;
}

CalendarDate CalendarDate::FromDays(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing: doe 1460, the first leap day of an era, gives 1459
    // / 365 = 3, still year 3.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp + (mp < 10 ? 3 : -9);
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return {static_cast<std::int32_t>(y), static_cast<std::int32_t>(m),
            static_cast<std::int32_t>(d)};
}

std::int64_t CalendarDate::Days() const {
    return DaysFromCivil(year, month, day);
}

std::int32_t CalendarDate::Weekday() const {
    // 1970-01-01 was a Thursday (3 counted from Monday).
    const std::int64_t w = (Days() + 3) % 7;
    // The remainder keeps the sign: day -4 gives -1, which becomes 6, a Sunday.
    return static_cast<std::int32_t>(w < 0 ? w + 7 : w);
}

std::string CalendarDate::ToString() const {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(year),
                  static_cast<int>(month), static_cast<int>(day));
    return text;
}

std::string CalendarDate::Key() const {
    char text[48];
    std::snprintf(text, sizeof text, "%04d%02d%02d", static_cast<int>(year),
                  static_cast<int>(month), static_cast<int>(day));
    return text;
}

}  // namespace game
