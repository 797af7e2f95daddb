#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/rules/direction.hpp"
#include "game/rules/vector_int.hpp"

// The kinds of track piece, one row each: what the rules, the game, the tools and the tests
// know of a kind comes from its row (docs/architecture.md walks through adding one).
namespace game {

// The kind of a track piece: its code is the one level files store. NONE is no piece and
// never valid for one.
enum class TubeType : std::int32_t {
    NONE = 0,
    LINE1 = 1,
    LINE2 = 2,
    LINE3 = 3,
    LINE4 = 4,
    ANGEL = 5,
    BRIDGE = 6
};

namespace rules {

// One end as the object template lays it out, unturned: its object's name, its cell along the
// object from the origin, and its side (PORTAL for a portal's link).
struct TemplateEnd {
    const char* name;
    Vector2Int cell;
    Direction direction;
};

// One kind of track piece.
struct PieceKind {
    TubeType type;
    std::string_view name;  // the member name, as logs, dumps and object names show it
    std::int32_t length;    // what the piece adds to the railway length paid for (GetLenght)
    std::int32_t cells;     // cells covered along the unturned piece: (0, 0) to (cells - 1, 0)
    std::span<const TemplateEnd> ends;  // unturned, in template (connector) order
    bool onWater;                       // may lie on river cells (the bridge)
    std::string_view templateName;      // the object template, as its instances are named
    std::string_view picture;           // its picture on the board
};

inline constexpr std::array<TemplateEnd, 2> kStraight1Ends{
    {{"PointConnector1", {0, 0}, Direction::LEFT}, {"PointConnector2", {0, 0}, Direction::RIGHT}}};
inline constexpr std::array<TemplateEnd, 2> kStraight2Ends{
    {{"PointConnector1", {0, 0}, Direction::LEFT}, {"PointConnector2", {1, 0}, Direction::RIGHT}}};
inline constexpr std::array<TemplateEnd, 2> kStraight3Ends{
    {{"PointConnector1", {0, 0}, Direction::LEFT}, {"PointConnector2", {2, 0}, Direction::RIGHT}}};
inline constexpr std::array<TemplateEnd, 2> kStraight4Ends{
    {{"PointConnector1", {0, 0}, Direction::LEFT}, {"PointConnector2", {3, 0}, Direction::RIGHT}}};
inline constexpr std::array<TemplateEnd, 2> kCornerEnds{
    {{"PointConnector1", {0, 0}, Direction::LEFT}, {"PointConnector2", {0, 0}, Direction::DOWN}}};

// Every kind, in code order (every code from 1 up has its row).
inline constexpr std::array<PieceKind, 6> kPieceKinds{{
    {TubeType::LINE1, "LINE1", 1, 1, kStraight1Ends, false, "Tube1Prefab", "tube_line1"},
    {TubeType::LINE2, "LINE2", 2, 2, kStraight2Ends, false, "Tube2Prefab", "tube_line2"},
    {TubeType::LINE3, "LINE3", 3, 3, kStraight3Ends, false, "Tube3Prefab", "tube_line3"},
    {TubeType::LINE4, "LINE4", 4, 4, kStraight4Ends, false, "Tube4Prefab", "tube_line4"},
    {TubeType::ANGEL, "ANGEL", 1, 1, kCornerEnds, false, "TubeAngelPrefab", "tube_angel"},
    {TubeType::BRIDGE, "BRIDGE", 1, 1, kStraight1Ends, true, "Tube1BridgePrefab", "tube_bridge"},
}};

static_assert(
    [] {
        for (std::size_t k = 0; k < kPieceKinds.size(); ++k) {
            if (static_cast<std::size_t>(kPieceKinds[k].type) != k + 1) {
                return false;
            }
        }
        return true;
    }(),
    "every piece kind's row stands at its code");

// Arrays by TubeType code (inventory counts) have this many entries: NONE and every kind.
inline constexpr std::size_t kTubeTypeCodes = kPieceKinds.size() + 1;

// The most cells a piece covers.
inline constexpr std::int32_t kMaxPieceCells = [] {
    std::int32_t most = 0;
    for (const PieceKind& kind : kPieceKinds) {
        most = kind.cells > most ? kind.cells : most;
    }
    return most;
}();

// The row of a kind, or nullptr for NONE and codes without one.
constexpr const PieceKind* FindPieceKind(TubeType type) {
    const auto code = static_cast<std::int32_t>(type);
    if (code < 1 || code > static_cast<std::int32_t>(kPieceKinds.size())) {
        return nullptr;
    }
    return &kPieceKinds[static_cast<std::size_t>(code - 1)];
}

// The row of a kind; an argument-out-of-range error naming "tuneType" for NONE and codes
// without one.
const PieceKind& KindOf(TubeType type);

}  // namespace rules
}  // namespace game
