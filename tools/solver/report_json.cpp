/*
 * Turns a level's search report, stored solution verdict and difficulty into one JSON object. Keys
 * that depend on a condition are left out when it does not hold, so a reader must test for them,
 * while the search's figures and both placement lists are written every time.
 */
#include "tools/solver/report_json.hpp"

#include <cmath>

namespace tools {

nlohmann::json PlacementsJson(const std::vector<Placement>& placements) {
    // Starts as an array because a default json value is null: no placements must give [].
    nlohmann::json out = nlohmann::json::array();
    for (const Placement& p : placements) {
        out.push_back({{"position", {{"x", p.cell.x}, {"y", p.cell.y}}},
                       {"tubeType", static_cast<int>(p.type)},
                       {"rotate", p.rotate}});
    }
    return out;
}

nlohmann::json ReportJson(const std::string& level, const SolveReport& report,
                          const std::optional<RouteVerdict>& stored, double milliseconds,
                          const std::optional<Difficulty>& difficulty) {
    nlohmann::json out;
    out["level"] = level;
    if (!report.problem.empty()) {
        out["problem"] = report.problem;
    }
    out["solvable"] = report.solvable;
    out["complete"] = report.complete;
    out["solutions"] = report.solutions;
    out["routes"] = report.routes;
    out["railways"] = report.railways;
    // Marks the railway count as a lower bound when the count was not finished.
    if (!report.railwaysComplete) {
        out["railwaysAtLeast"] = true;
    }
    out["minPieces"] = report.minPieces;
    out["inventoryPieces"] = report.inventoryPieces;
    out["maxLength"] = report.maxLength;
    out["inventoryLength"] = report.inventoryLength;
    if (stored) {
        out["storedSolution"] = stored->solved ? std::string("ok") : stored->reason;
    }
    out["states"] = report.states;
    // An unmeasured difficulty leaves its keys out, so it cannot be mistaken for a difficulty of
    // 0.
    if (difficulty && difficulty->measured) {
        // Rounds to two decimals: 7.126 becomes 713 and then 7.13.
        out["bits"] = std::round(difficulty->bits * 100) / 100;
        out["fromStart"] = std::round(difficulty->fromStart * 10) / 10;
        out["fromFinish"] = std::round(difficulty->fromFinish * 10) / 10;
        out["decisions"] = difficulty->decisions;
    }
    // The cast cuts instead of rounding, so 12.349 gives 12.34.
    out["ms"] = static_cast<double>(static_cast<long long>(milliseconds * 100.0)) / 100.0;
    out["fewest"] = PlacementsJson(report.fewest);
    out["longest"] = PlacementsJson(report.longest);
    return out;
}

}  // namespace tools
