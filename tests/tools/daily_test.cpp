/*
 * Checks the daily levels stored on disk against the solver and the generator. One reader loads
 * each day's level code with its bits, the other the knobs and seed recorded for a day, and the
 * tests join the two by date. Presence, a recorded seed and the bits per weekday are checked over
 * the whole range, while solving and remaking are kept to the first weeks. The last test needs
 * neither file and asks the knob and seed functions directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "game/level/share_code.hpp"
#include "tools/daily/daily.hpp"
#include "tools/solver/level_rules.hpp"

namespace tools {
namespace {

// A Friday, so the first Monday in the range is 4 January.
const game::CalendarDate kFirstDay{2027, 1, 1};
// 365 + 366 days, since 2028 is a leap year; the last day is 31 December 2028.
constexpr int kDays = 731;  // 2027 and 2028

struct ShippedDay {
    game::CalendarDate date;
    double bits = 0;
    std::string code;
};

// Reads date, bits and code from each line, parted by blanks, and keys them by day number. A file
// that cannot be opened gives an empty map, so the lookups in the tests fail. EXPECT is used here
// because ASSERT needs a function that returns void.
std::map<std::int64_t, ShippedDay> ShippedDays() {
    std::map<std::int64_t, ShippedDay> out;
    std::ifstream in(std::filesystem::path(TRACKLAY_TEST_ASSETS) / "Resources" / "Daily" /
                     "days.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string date;
        ShippedDay day;
        fields >> date >> day.bits >> day.code;
        const auto parsed = game::CalendarDate::Parse(date);
        EXPECT_TRUE(parsed) << line;
        // A line whose date does not parse is reported and left out. Of two lines for one date the
        // first stays, since emplace does not overwrite.
        if (parsed) {
            day.date = *parsed;
            EXPECT_TRUE(out.emplace(parsed->Days(), day).second) << date << " twice";
        }
    }
    return out;
}

std::map<std::string, nlohmann::json> Records() {
    std::map<std::string, nlohmann::json> out;
    // parent_path gives the folder above the assets only if the path has no trailing slash;
    // otherwise just the slash goes.
    std::ifstream in(std::filesystem::path(TRACKLAY_TEST_ASSETS).parent_path() / "tools" / "daily" /
                     "kept.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto json = nlohmann::json::parse(line);
        // Unlike the days, a later record for the same date replaces the earlier one. A line that
        // is not JSON or lacks a date throws.
        out[json.at("date").get<std::string>()] = json;
    }
    return out;
}

// Two years of days, each with its seed, and over every week the levels climb from Monday
// to Sunday.
TEST(DailyLevels, EveryDayOfTwoYearsHasALevelThatClimbsOverTheWeek) {
    const auto days = ShippedDays();
    const auto records = Records();
    std::array<double, 7> sum{};
    std::array<int, 7> count{};
    for (int k = 0; k < kDays; ++k) {
        const game::CalendarDate date = kFirstDay.Plus(k);
        const auto day = days.find(date.Days());
        ASSERT_NE(day, days.end()) << date.ToString() << " has no level";
        EXPECT_EQ(records.count(date.ToString()), 1u) << date.ToString() << " has no seed";
        sum[date.Weekday()] += day->second.bits;
        ++count[date.Weekday()];
        // Each near the difficulty of its weekday.
        EXPECT_NEAR(day->second.bits, DailyTarget(date.Weekday()), 0.51) << date.ToString();
    }
    // Averages are compared, so a single day may still be easier than the one before it. Each
    // weekday occurs 104 or 105 times in 731 days, so no count is zero.
    for (int w = 1; w < 7; ++w) {
        EXPECT_GT(sum[w] / count[w], sum[w - 1] / count[w - 1] + 0.5) << "weekday " << w;
    }
}

// The first two weeks, solved again: one railway, every rule of a shipped level, the bits
// the file says.
TEST(DailyLevels, TheFirstTwoWeeksKeepTheRulesOfAShippedLevel) {
    const auto days = ShippedDays();
    const auto records = Records();
    for (int k = 0; k < 14; ++k) {
        const game::CalendarDate date = kFirstDay.Plus(k);
        const ShippedDay& day = days.at(date.Days());
        std::string error;
        const auto level = game::ShareCode::Decode(day.code, &error);
        ASSERT_TRUE(level) << date.ToString() << ": " << error;
        const BoardModel board = BoardModel::FromLevel(*level);
        const SolveReport report = Solve(board, RuleOptions());
        const std::string package = records.at(date.ToString()).at("knobs").at("package");
        for (const std::string& fault :
             LevelFaults(package + "/" + date.ToString(), *level, report)) {
            ADD_FAILURE() << fault;
        }
        EXPECT_EQ(report.railways, 1u) << date.ToString();
        // The slack fits bits written with two decimals: 4.126 stored as 4.13 is off by 0.004, and
        // rounding never moves a value by more than 0.005.
        EXPECT_NEAR(DifficultyOf(board, report).bits, day.bits, 0.006) << date.ToString();
    }
}

// A sample of days is made again from its seed: the Mondays of the first weeks (quick to
// make); tracklay_daily makes any day again.
TEST(DailyLevels, TheFirstMondaysAreRemadeFromTheirSeeds) {
    const auto days = ShippedDays();
    const auto records = Records();
    int remade = 0;
    for (int k = 0; k < 21; ++k) {
        const game::CalendarDate date = kFirstDay.Plus(k);
        if (date.Weekday() != 0) {
            continue;
        }
        const nlohmann::json& record = records.at(date.ToString());
        // The knobs come from the record and not from DailyKnobs, so new weekday settings leave
        // this test alone, while a change in what the generator makes from a seed shows here.
        const auto made = GenerateLevel(GeneratorKnobs::FromJson(record.at("knobs")),
                                        record.at("seed").get<std::uint32_t>());
        ASSERT_TRUE(made) << date.ToString();
        EXPECT_EQ(game::ShareCode::Encode(made->level), days.at(date.Days()).code)
            << date.ToString();
        ++remade;
    }
    // These are 4, 11 and 18 January. Without the count, a loop that skipped every day would pass.
    EXPECT_EQ(remade, 3);
}

TEST(DailyLevels, KnobsFollowTheWeekdayAndTurnOverTheKinds) {
    const game::CalendarDate monday{2027, 1, 4};
    EXPECT_LT(DailyKnobs(monday).targetBits, DailyKnobs(monday.Plus(6)).targetBits);
    EXPECT_LT(DailyKnobs(monday).pieces, DailyKnobs(monday.Plus(6)).pieces);
    std::set<game::LevelPackage> kinds;
    // Monday to Saturday: the set drops repeats, so six entries mean that no package came twice.
    for (int k = 0; k < 6; ++k) {
        kinds.insert(DailyKnobs(monday.Plus(k)).package);
    }
    EXPECT_EQ(kinds.size(), 6u);
    EXPECT_EQ(DailyKnobs(monday).maxRailways, 1u);
    EXPECT_NE(DailySeed(monday), DailySeed(monday.Plus(1)));
}

}  // namespace
}  // namespace tools
