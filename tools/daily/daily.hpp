#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/level/calendar_date.hpp"
#include "tools/generator/generator.hpp"

namespace tools {

// The level of the day: one generated level per date, with one railway, its difficulty
// climbing over the week (Monday the easiest, Sunday the hardest) and its kind turning over
// from day to day (plain tracks, rivers and bridges, portals over streams, laid pieces, short
// pieces on weekdays, crossroads).
struct DailyLevel {
    game::CalendarDate date;
    std::uint32_t seed = 0;
    GeneratorKnobs knobs;
    game::TubeLevel level;
    double bits = 0;
};

// The difficulty a day's level is tuned to, in bits, by its weekday (0 Monday .. 6 Sunday).
double DailyTarget(std::int32_t weekday);

// The knobs of a day's level (extraPieces lengthen its route when a day finds no level).
GeneratorKnobs DailyKnobs(const game::CalendarDate& date, std::int32_t extraPieces = 0);

// The first seed tried for a date; the seeds after it are tried in turn.
std::uint32_t DailySeed(const game::CalendarDate& date);

// The day's level: the first seed from DailySeed on (at most maxSeeds) that the generator
// keeps, a little longer routes tried when none is.
std::optional<DailyLevel> MakeDaily(const game::CalendarDate& date, std::int32_t maxSeeds);

// The shipped line of a day, "2027-01-04 6.42 CODE" (the level's share code), and its seed
// record, {"date":...,"seed":...,"knobs":{...}}.
std::string DailyLine(const DailyLevel& daily);
std::string DailyRecord(const DailyLevel& daily);

}  // namespace tools
