#pragma once

#include <optional>
#include <string>

#include "nlohmann/json.hpp"
#include "tools/solver/solver.hpp"

namespace tools {

nlohmann::json PlacementsJson(const std::vector<Placement>& placements);

// One level's figures as one JSON object: the level's name, what the search found, whether
// the stored solution is one, how long the search took and how hard the level is.
nlohmann::json ReportJson(const std::string& level, const SolveReport& report,
                          const std::optional<RouteVerdict>& stored, double milliseconds,
                          const std::optional<Difficulty>& difficulty = std::nullopt);

}  // namespace tools
