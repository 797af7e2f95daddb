#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/lazy.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/di/signal_bus.hpp"
#include "game/level/calendar_date.hpp"
#include "game/level/level_path.hpp"
#include "game/rules/level/tube_level.hpp"

namespace engine {
class Container;
class PreferenceStore;
class ResourceStore;
class System;
}  // namespace engine

namespace game {

class GameFlow;
class LevelManager;

// One day of the level of the day, as shipped: its date, its difficulty in bits and its
// level as a share code.
struct DailyEntry {
    CalendarDate date;
    double bits = 0;
    std::string code;
};

// The level of the day: one level per date, shipped for two years in one text asset
// ("Daily/days": a line "2027-01-04 6.42 CODE" a day), open to every player. It pays as any
// level does, once a day: its completion is kept per date, as 1 under "DAILY_20270104", and a
// progress reset clears it with the rest of the progress.
class DailyLevelService : public engine::IInitializable {
  public:
    static constexpr const char* kAddress = "Daily/days";
    static constexpr const char* kKeyPrefix = "DAILY_";

    explicit DailyLevelService(engine::Container& container);

    // Listens for a progress reset.
    void Initialize() override;

    // The shipped days in date order, read once; a line that cannot be read is left out with
    // an error naming it.
    const std::vector<DailyEntry>& Days();
    // The entry of the device's today, if the file has one.
    std::optional<DailyEntry> Today();

    bool IsComplete(const CalendarDate& date) const;
    static std::string CompleteKey(const CalendarDate& date);
    // The words for a difficulty: "$daily.easy", "$daily.medium", "$daily.hard",
    // "$daily.expert".
    static std::string_view DifficultyKey(double bits);

    // Plays today's level; false (with an error line) when there is none or it cannot be read.
    bool PlayToday();
    // The date whose level is the one the daily path plays, once PlayToday has run.
    const std::optional<CalendarDate>& Playing() const { return playing_; }
    // What the game controller calls at the level's end: true the first time the day's level
    // is completed (it pays), false after (it pays nothing). Records the completion.
    bool CompleteToday();

  private:
    void OnReset();

    engine::PreferenceStore& prefs_;
    const engine::ResourceStore& resources_;
    engine::System* system_ = nullptr;
    engine::SignalBus& bus_;
    engine::Lazy<LevelManager> levels_;
    engine::Lazy<GameFlow> game_;
    std::optional<std::vector<DailyEntry>> days_;
    std::optional<CalendarDate> playing_;
    engine::Subscription reset_;
};

}  // namespace game
