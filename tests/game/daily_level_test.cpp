// The calendar the level of the day is kept by, and the shipped days as the game reads them.
#include <gtest/gtest.h>

#include <string>

#include "../engine/storage_test_folder.hpp"
#include "engine/storage/resource_store.hpp"
#include "game/level/calendar_date.hpp"
#include "game/level/daily_level_service.hpp"
#include "game/level/share_code.hpp"

namespace {

using game::CalendarDate;

// Days are counted from 1970-01-01 as 0, so the day before is negative and must still convert
// back. Weekdays run from 0 for Monday to 6 for Sunday. The 730 is 365 days of 2027 plus 365 from
// the first to the last day of 2028, a leap year.
TEST(CalendarDate, ReadsWritesAndCountsDays) {
    const auto date = CalendarDate::Parse("2027-01-04");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->ToString(), "2027-01-04");
    EXPECT_EQ(date->Key(), "20270104");
    EXPECT_EQ(date->Weekday(), 0);  // a Monday
    EXPECT_EQ(CalendarDate::Parse("2027-01-10")->Weekday(), 6);
    EXPECT_EQ(CalendarDate::Parse("1970-01-01")->Days(), 0);
    EXPECT_EQ(CalendarDate::Parse("2028-02-29")->Plus(1).ToString(), "2028-03-01");
    EXPECT_EQ(CalendarDate::Parse("2028-12-31")->Days() - CalendarDate::Parse("2027-01-01")->Days(),
              730);
    EXPECT_EQ(CalendarDate::FromDays(CalendarDate::Parse("1969-12-31")->Days()).ToString(),
              "1969-12-31");
}

// The form is strict: zero-padded, dashes only, nothing after the day, and the day must exist in
// that month and year.
TEST(CalendarDate, RefusesWhatIsNoDay) {
    for (const char* text :
         {"", "2027-1-04", "2027-01-4", "2027/01/04", "2027-13-01", "2027-00-10", "2027-02-29",
          "2027-04-31", "2027-01-04x", "abcd-ef-gh", "-027-01-04"}) {
        EXPECT_FALSE(CalendarDate::Parse(text)) << text;
    }
    EXPECT_TRUE(CalendarDate::Parse("2028-02-29"));
}

TEST(DailyLevel, DifficultyWordsClimbWithTheBits) {
    EXPECT_EQ(game::DailyLevelService::DifficultyKey(4.4), "$daily.easy");
    EXPECT_EQ(game::DailyLevelService::DifficultyKey(6.5), "$daily.medium");
    EXPECT_EQ(game::DailyLevelService::DifficultyKey(8.5), "$daily.hard");
    EXPECT_EQ(game::DailyLevelService::DifficultyKey(11.4), "$daily.expert");
    EXPECT_EQ(game::DailyLevelService::CompleteKey(*CalendarDate::Parse("2027-01-04")),
              "DAILY_20270104");
}

// Every shipped day reads: a date, its bits and a share code that decodes.
TEST(DailyLevel, EveryShippedDayReadsAndItsCodeDecodes) {
    const engine::ResourceStore resources(TestDisk(),
                                          std::string(TRACKLAY_TEST_ASSETS) + "/Resources");
    const auto text = resources.LoadText(game::DailyLevelService::kAddress);
    ASSERT_TRUE(text);
    std::size_t lines = 0;
    for (std::size_t at = 0; at < text->size();) {
        const std::size_t end = text->find('\n', at);
        // A last line without a newline makes end npos; substr then stops at the end of the text.
        const std::string line = text->substr(at, end - at);
        at = end == std::string::npos ? text->size() : end + 1;
        if (line.empty()) {
            continue;
        }
        ++lines;
        ASSERT_TRUE(CalendarDate::Parse(line.substr(0, 10))) << line;
        // The code is whatever follows the last space; in a line with no space, npos + 1 wraps to
        // 0 and the whole line is tried.
        const auto code = line.substr(line.rfind(' ') + 1);
        std::string error;
        EXPECT_TRUE(game::ShareCode::Decode(code, &error)) << line.substr(0, 10) << ": " << error;
    }
    // An empty list would otherwise pass without checking a single day.
    EXPECT_GT(lines, 0u);
}

}  // namespace
