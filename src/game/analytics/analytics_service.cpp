/*
 * Turns game events into single-line JSON and appends them to a journal file. The event methods
 * build an ordered object, so keys are written in the order they were added, and pass the text to
 * Append. Append rotates the journal once it has outgrown its cap and keeps storage runtime errors
 * from reaching the caller.
 */
#include "game/analytics/analytics_service.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/log/log.hpp"
#include "engine/storage/file_storage.hpp"

namespace game {

AnalyticsService::AnalyticsService(engine::FileStorage& storage, std::filesystem::path file)
    : storage_(storage), file_(std::move(file)) {}

void AnalyticsService::LevelStart(std::int32_t levelIndex) {
    nlohmann::ordered_json event{{"event", "level_start"}, {"level", levelIndex}};
    Append(event.dump());
}

void AnalyticsService::LevelComplete(std::int32_t levelIndex) {
    nlohmann::ordered_json event{{"event", "level_complete"}, {"level", levelIndex}};
    Append(event.dump());
}

void AnalyticsService::CustomEvent(const std::string& name,
                                   const std::map<std::string, std::int32_t>& params) {
    nlohmann::ordered_json event{{"event", "custom"}, {"name", name}};
    // Created up front so that an empty map is still written as {}.
    event["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) {
        event["params"][key] = value;
    }
    // The name and keys are free text, and dump throws on invalid UTF-8 by default, outside the
    // try in Append; replace substitutes the bad bytes instead. The -1 keeps the event on one
    // line.
    Append(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Reports are not player data: a plain append is enough, and a lost line costs nothing.
void AnalyticsService::Append(const std::string& line) {
    if (file_.empty()) {
        return;
    }
    try {
        // The size is checked after the write, so the journal can pass the cap by its last line.
        if (storage_.Append(file_, line + '\n') > kMaxFileBytes) {
            Rotate();
        }
    } catch (const std::runtime_error& e) {
        if (!errorLogged_) {
            errorLogged_ = true;
            engine::Log::Error("Analytics: cannot write " + file_.string() + " (" + e.what() + ")");
        }
    }
}

std::filesystem::path AnalyticsService::Kept(int n) const {
    std::filesystem::path kept = file_;
    // replace_extension supplies the dot: "1.jsonl" turns analytics.jsonl into analytics.1.jsonl.
    kept.replace_extension(std::to_string(n) + file_.extension().string());
    return kept;
}

void AnalyticsService::Rotate() {
    storage_.Remove(Kept(kKeptFiles));
    // Runs from the oldest down so each target name is already free: with two kept files, 2 is
    // removed, 1 becomes 2, then the journal becomes 1.
    for (int n = kKeptFiles - 1; n >= 1; --n) {
        storage_.Rename(Kept(n), Kept(n + 1));
    }
    storage_.Rename(file_, Kept(1));
}

}  // namespace game
