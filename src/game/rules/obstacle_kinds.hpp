#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The kinds of one-cell board objects that are no track: obstacles and river tiles, one row
// each (a new obstacle is a row here, its picture and a settings entry).
namespace game {

// The kind of an obstacle.
enum class StoneType : std::int32_t { ROCK = 0, STONE = 1, TREE = 2 };

// The kind of a river tile: a straight tile or a corner.
enum class RiverType : std::int32_t { ONE = 0, ANGEL = 1 };

namespace rules {

// One kind of obstacle: it covers its one cell and blocks it.
struct ObstacleKind {
    StoneType type;
    std::string_view name;          // the member name, as logs show it
    std::string_view templateName;  // the object template, as its instances are named
    std::string_view picture;       // its picture on the board
};

inline constexpr std::array<ObstacleKind, 3> kObstacleKinds{{
    {StoneType::ROCK, "ROCK", "RockPrefab", "rock"},
    {StoneType::STONE, "STONE", "StonePrefab", "stone"},
    {StoneType::TREE, "TREE", "TreePrefab", "tree"},
}};

// One kind of river tile: it covers its one cell with water, which only a piece that may lie
// on water crosses.
struct RiverKind {
    RiverType type;
    std::string_view name;
    std::string_view templateName;
    std::string_view picture;
};

inline constexpr std::array<RiverKind, 2> kRiverKinds{{
    {RiverType::ONE, "ONE", "riverPrefab", "river"},
    {RiverType::ANGEL, "ANGEL", "riverAngelPrefab", "river_angel"},
}};

// Each row stands at its code.
static_assert(
    [] {
        for (std::size_t k = 0; k < kObstacleKinds.size(); ++k) {
            if (static_cast<std::size_t>(kObstacleKinds[k].type) != k) {
                return false;
            }
        }
        for (std::size_t k = 0; k < kRiverKinds.size(); ++k) {
            if (static_cast<std::size_t>(kRiverKinds[k].type) != k) {
                return false;
            }
        }
        return true;
    }(),
    "every obstacle's and river tile's row stands at its code");

// The row of a kind, or nullptr for a code without one.
constexpr const ObstacleKind* FindObstacleKind(StoneType type) {
    const auto code = static_cast<std::size_t>(type);
    return code < kObstacleKinds.size() ? &kObstacleKinds[code] : nullptr;
}
constexpr const RiverKind* FindRiverKind(RiverType type) {
    const auto code = static_cast<std::size_t>(type);
    return code < kRiverKinds.size() ? &kRiverKinds[code] : nullptr;
}

}  // namespace rules
}  // namespace game
