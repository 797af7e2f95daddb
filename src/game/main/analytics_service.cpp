/*
 * Appends game events to a file, one JSON object to a line. The public methods build an ordered
 * object, which keeps its fields in the order written here, and pass the dumped text to Append. An
 * empty path turns writing off.
 */
#include "game/main/analytics_service.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/log/log.hpp"

namespace game {

AnalyticsService::AnalyticsService(std::filesystem::path file) : file_(std::move(file)) {}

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
    // Makes "params" an empty object, rather than leaving it out, when params has no entries.
    event["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) {
        event["params"][key] = value;
    }
    // Invalid UTF-8 in the name or a key is replaced; the default handler would make dump throw.
    Append(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Reports are not player data: a plain append is enough, and a lost line costs nothing.
void AnalyticsService::Append(const std::string& line) {
    if (file_.empty()) {
        return;
    }
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (out) {
        out << line << '\n';
        out.flush();
    }
    // Covers a failed open as well as a failed write. Only the first failure is logged, but later
    // lines are still tried.
    if (!out && !errorLogged_) {
        errorLogged_ = true;
        engine::Log::Error("Analytics: cannot write " + file_.string());
    }
}

}  // namespace game
