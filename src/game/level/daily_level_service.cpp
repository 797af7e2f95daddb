/*
 * Finds the level for the device's date in a list read from a text asset, starts it, and keeps per
 * date whether it was completed. PlayToday goes from today's entry through decoding and the count
 * checks to the level manager and then the game. It also notes the date in playing_, which
 * CompleteToday needs to know what to record. The list is loaded on first need and shared by the
 * search for today and the progress reset.
 */
#include "game/level/daily_level_service.hpp"

#include <algorithm>
#include <sstream>

#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/system.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/storage/resource_store.hpp"
#include "game/level/game_flow.hpp"
#include "game/level/level_check.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/share_code.hpp"
#include "game/level/signal/reset_progress_signal.hpp"

namespace game {
namespace {

// Bits at which a day's level is called medium, hard and expert.
constexpr double kMedium = 6.0;
constexpr double kHard = 8.0;
constexpr double kExpert = 10.0;

// Splits at the first two spaces into date, bits and the rest as code. A line with fewer spaces
// gives nothing.
std::optional<DailyEntry> ParseLine(std::string_view line) {
    const auto first = line.find(' ');
    const auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const auto date = CalendarDate::Parse(line.substr(0, first));
    DailyEntry entry;
    const std::string_view bits = line.substr(first + 1, second - first - 1);
    // Bits are written with a point whatever the locale: read as digits, not by the C library.
    double whole = 0;
    // For "6.42" whole becomes 6 and fraction 0.4, then 0.42. A sign, an exponent or a second
    // point rejects the line.
    double fraction = 0;
    double scale = 1;
    bool point = false;
    for (const char c : bits) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (point) {
                scale /= 10;
                fraction += (c - '0') * scale;
            } else {
                whole = whole * 10 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    // Two spaces in a row leave the bits empty, which the loop above lets through.
    if (!date || bits.empty()) {
        return std::nullopt;
    }
    entry.date = *date;
    entry.bits = whole + fraction;
    entry.code = std::string(line.substr(second + 1));
    // getline cuts at the newline alone, so a carriage return before it is still here.
    while (!entry.code.empty() && (entry.code.back() == '\r' || entry.code.back() == ' ')) {
        entry.code.pop_back();
    }
    return entry.code.empty() ? std::nullopt : std::optional<DailyEntry>(entry);
}

}  // namespace

DailyLevelService::DailyLevelService(engine::Container& container)
    : prefs_(container.Resolve<engine::PreferenceStore>()),
      resources_(container.Resolve<engine::ResourceStore>()),
      system_(container.TryResolve<engine::System>()),
      bus_(container.Resolve<engine::SignalBus>()),
      levels_(container),
      game_(container) {}

void DailyLevelService::Initialize() {
    reset_ = bus_.Listen<ResetProgressSignal>([this](const ResetProgressSignal&) { OnReset(); });
}

const std::vector<DailyEntry>& DailyLevelService::Days() {
    if (days_) {
        return *days_;
    }
    // Set before loading, so a missing asset leaves an empty list and is not looked for again.
    days_.emplace();
    const auto text = resources_.LoadText(kAddress);
    if (!text) {
        engine::Log::Error(std::string("No levels of the day: ") + kAddress + " is missing");
        return *days_;
    }
    std::istringstream lines(*text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Skipped lines count too, so the number in the error is the line in the asset.
        ++number;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (auto entry = ParseLine(line)) {
            days_->push_back(std::move(*entry));
        } else {
            engine::Log::Error(std::string(kAddress) + " line " + std::to_string(number) +
                               " is no day of the level of the day");
        }
    }
    std::sort(days_->begin(), days_->end(), [](const DailyEntry& a, const DailyEntry& b) {
        return a.date.Days() < b.date.Days();
    });
    return *days_;
}

std::optional<DailyEntry> DailyLevelService::Today() {
    const auto today = CalendarDate::Parse(system_ != nullptr ? system_->Today() : "");
    if (!today) {
        return std::nullopt;
    }
    for (const DailyEntry& entry : Days()) {
        if (entry.date == *today) {
            return entry;
        }
    }
    return std::nullopt;
}

std::string DailyLevelService::CompleteKey(const CalendarDate& date) {
    return kKeyPrefix + date.Key();
}

bool DailyLevelService::IsComplete(const CalendarDate& date) const {
    return prefs_.GetInt(CompleteKey(date), 0) == 1;
}

// Limits belong to the harder side: 8.0 is hard, 7.99 medium, 5.99 easy.
std::string_view DailyLevelService::DifficultyKey(double bits) {
    if (bits >= kExpert) {
        return "$daily.expert";
    }
    if (bits >= kHard) {
        return "$daily.hard";
    }
    return bits >= kMedium ? "$daily.medium" : "$daily.easy";
}

bool DailyLevelService::PlayToday() {
    const auto today = Today();
    if (!today) {
        engine::Log::Error("No level of the day for " +
                           (system_ != nullptr ? system_->Today() : std::string("today")));
        return false;
    }
    std::string error;
    // A decoding fault and a count fault both end as an empty level, so one branch below reports
    // either.
    auto level = ShareCode::Decode(today->code, &error);
    if (level) {
        if (const auto fault = LevelCheck::CheckCounts(*level)) {
            error = *fault;
            level.reset();
        }
    }
    if (!level) {
        engine::Log::Error("The level of the day " + today->date.ToString() +
                           " cannot be played: " + error);
        return false;
    }
    engine::Log::Info("Level of the day " + today->date.ToString());
    // Set after the checks, so a failed call leaves the earlier date and level in place. The level
    // is handed over before StartGame, which reads it.
    playing_ = today->date;
    levels_->SetDailyLevel(std::move(*level));
    game_->StartGame(LevelPath::Daily());
    return true;
}

// Goes by the date stored at the start, not by today's: a level begun before midnight and finished
// after it counts for the day it was begun. With no date stored it records nothing.
bool DailyLevelService::CompleteToday() {
    if (!playing_) {
        return false;
    }
    // Read before the write below; the other way round it would be false each time.
    const bool first = !IsComplete(*playing_);
    prefs_.SetInt(CompleteKey(*playing_), 1);
    return first;
}

void DailyLevelService::OnReset() {
    // Loads the list if need be and clears the dates in it. playing_ stays, so a level in play
    // that is finished after the reset counts as a first completion again.
    for (const DailyEntry& entry : Days()) {
        const std::string key = CompleteKey(entry.date);
        if (prefs_.HasKey(key)) {
            prefs_.DeleteKey(key);
        }
    }
}

}  // namespace game
