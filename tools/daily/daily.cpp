/*
 * Turns a calendar date into one generated puzzle level, with no randomness or clock of its own.
 * The weekday sets target difficulty and route length, the day number picks the kind of board and
 * the first seed, and MakeDaily passes both to the generator and measures what it kept. DailyLine
 * and DailyRecord then write the result as text.
 */
#include "tools/daily/daily.hpp"

#include <array>
#include <cmath>
#include <cstdio>

#include "game/level/share_code.hpp"

namespace tools {
namespace {

// Both tables are indexed by weekday, 0 for Monday, so they must keep seven entries each.
constexpr std::array<double, 7> kTargets{4.5, 5.5, 6.5, 7.5, 8.5, 10.0, 11.5};
constexpr std::array<std::int32_t, 7> kPieces{6, 7, 9, 10, 12, 14, 15};
// Six kinds against seven weekdays: the same pairing comes round again after 42 days.
constexpr std::int32_t kKinds = 6;
constexpr std::int32_t kLaidPieces = 3;
constexpr std::int32_t kShortPieces = 4;
constexpr std::int32_t kLongerRoutes = 3;

}  // namespace

double DailyTarget(std::int32_t weekday) {
    return kTargets[static_cast<std::size_t>(weekday % 7)];
}

GeneratorKnobs DailyKnobs(const game::CalendarDate& date, std::int32_t extraPieces) {
    const std::int32_t w = date.Weekday();
    GeneratorKnobs k;
    k.maxRailways = 1;
    k.maxSolutions = 100000;
    k.targetBits = DailyTarget(w);
    k.tolerance = 0.5;
    k.leastDecisions = 1;
    k.pieces = kPieces[static_cast<std::size_t>(w)] + extraPieces;
    // Falls from 0.08 on Monday to the floor of 0.02 on Sunday.
    k.density = std::max(0.02, 0.08 - 0.01 * w);
    // Short pieces alone leave too few choices for a weekend's difficulty: laid pieces then.
    std::int32_t kind = static_cast<std::int32_t>(date.Days() % kKinds);
    if (kind == kShortPieces && w >= 5) {
        kind = kLaidPieces;
    }
    switch (kind) {
        case 0:
            k.package = game::LevelPackage::SIMPLE;
            k.straights = w / 2;
            break;
        case 1:
            k.package = game::LevelPackage::BRIDGE;
            k.rivers = w >= 4 ? 2 : 1;
            k.bridges = k.rivers;
            break;
        case 2:
            k.package = game::LevelPackage::PORTAL;
            k.portals = 2;
            k.barriers = w >= 5 ? 2 : 1;
            k.doubleBack = w % 2 == 1;
            break;
        case 3:
            k.package = game::LevelPackage::STATIC;
            k.laidFirst = true;
            k.laidShare = 0.4;
            k.maxFixed = 5;
            break;
        case 4:
            k.package = game::LevelPackage::SMALL;
            k.longestStraight = 2;
            // Added to the weekday's count: a Monday asks for 6 + 3 = 9 pieces before any extra.
            k.pieces += 3;
            break;
        default:
            k.package = game::LevelPackage::CROSSROADS;
            k.portals = 2;
            k.rivers = 1;
            k.bridges = 1;
            k.laidFirst = true;
            k.laidShare = 0.4;
            k.maxFixed = 4;
            break;
    }
    return k;
}

std::uint32_t DailySeed(const game::CalendarDate& date) {
    // Dates next to each other start 1000 seeds apart, so their ranges stay separate while
    // maxSeeds is at most 1000.
    return static_cast<std::uint32_t>(date.Days()) * 1000u;
}

std::optional<DailyLevel> MakeDaily(const game::CalendarDate& date, std::int32_t maxSeeds) {
    // Each pass starts again from the same seed with one more piece, so a day gets up to three
    // times maxSeeds tries.
    for (std::int32_t extra = 0; extra < kLongerRoutes; ++extra) {
        const GeneratorKnobs knobs = DailyKnobs(date, extra);
        const auto kept = GenerateLevels(knobs, DailySeed(date), 1, maxSeeds);
        if (kept.empty()) {
            continue;
        }
        const Difficulty d = DifficultyOf(BoardModel::FromLevel(kept.front().level));
        return DailyLevel{date, kept.front().seed, knobs, kept.front().level, d.bits};
    }
    return std::nullopt;
}

std::string DailyLine(const DailyLevel& daily) {
    char bits[16];
    std::snprintf(bits, sizeof bits, "%.2f", daily.bits);
    // The date must stay first: the command line tool reads a line's first ten characters as its
    // key when resuming.
    return daily.date.ToString() + " " + bits + " " + game::ShareCode::Encode(daily.level);
}

std::string DailyRecord(const DailyLevel& daily) {
    // The knobs are those of the pass that succeeded, extra pieces included, so seed and knobs
    // belong together.
    return nlohmann::json{
        {"date", daily.date.ToString()}, {"seed", daily.seed}, {"knobs", daily.knobs.ToJson()}}
        .dump();
}

}  // namespace tools
