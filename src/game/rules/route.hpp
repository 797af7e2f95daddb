#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/rules/board.hpp"
#include "game/rules/shape_table.hpp"

namespace game::rules {

enum class OwnerKind : std::uint8_t { Piece, Station, Portal };

// One object the route may pass: a piece, a station's piece or a portal.
struct RouteOwner {
    OwnerKind kind = OwnerKind::Piece;
    // A piece the route may enter, and that must then carry water for the level to be solved;
    // false for the roles the flood passes by (hint and decorative pieces).
    bool takesWater = true;
    std::int16_t first = 0;   // its first connector
    std::uint8_t count = 0;   // its connectors, in its own order
    std::int16_t track = -1;  // a portal's track end
    std::int16_t link = -1;   // a portal's link
};

struct RouteConnector {
    End end;
    std::int16_t owner = 0;
};

// The board as the route check sees it, filled afresh for each check (no allocation once the
// buffers have grown): the pieces in the piece manager's order, the stations, the portals in
// their manager's order, the start connector and the finish station.
class RouteInput {
  public:
    void Clear();
    std::int16_t AddOwner(OwnerKind kind, bool takesWater = true);
    // An end of the owner added last; returns the connector.
    std::int16_t AddEnd(End end);
    std::int16_t AddPortalTrack(End end);
    std::int16_t AddPortalLink(Vector2Int cell);
    void SetStart(std::int16_t connector) { start_ = connector; }
    // No finish (-1): a flood that reaches for it stops (RouteResult::missingFinish).
    void SetFinish(std::int16_t owner) { finish_ = owner; }

    std::span<const RouteOwner> Owners() const { return owners_; }
    std::span<const RouteConnector> Connectors() const { return connectors_; }
    std::span<const std::int16_t> Pieces() const { return pieces_; }
    std::span<const std::int16_t> Portals() const { return portals_; }
    std::int16_t Start() const { return start_; }
    std::int16_t Finish() const { return finish_; }

  private:
    std::vector<RouteOwner> owners_;
    std::vector<RouteConnector> connectors_;
    std::vector<std::int16_t> pieces_;
    std::vector<std::int16_t> portals_;
    std::int16_t start_ = -1;
    std::int16_t finish_ = -1;
};

// One join the flood made: `from` (the route's end) joined `reached`. A finish mark
// (from == kFinishMark) is where the finish station's ends still free were marked last.
struct RouteJoin {
    static constexpr std::int16_t kFinishMark = -2;
    std::int16_t reached = -1;
    std::int16_t from = -1;
};

struct RouteResult {
    bool joined = false;  // every branch from the start end is complete
    bool solved = false;  // joined, and every piece that takes water carries it
    // The flood reached for a finish station the board does not have, and stopped there.
    bool missingFinish = false;
    std::vector<RouteJoin> joins;       // in the order made: the order of the step numbers
    std::vector<std::int16_t> partner;  // per connector: the one it is joined to, or -1
    // Per connector the route left through: the connector it reached (whose owner it
    // enters), or -1.
    std::vector<std::int16_t> next;
    std::vector<std::uint8_t> water;  // per owner: the route reaches it
};

// The route flood: from the start end, each free end facing the route's end across a cell
// side is joined, in this order of preference: a portal's track end (the route leaves from
// the first other portal of the list; a portal without a partner leads nowhere), a piece's
// end (the first piece of the list, then on from its other ends), the finish station. Joins
// are never undone. The flood works over flat arrays; a run allocates nothing once its
// buffers have grown.
class RouteFlood {
  public:
    const RouteResult& Run(const RouteInput& input);

  private:
    bool Find(std::int16_t c);
    std::int16_t PieceEnd(const End& c, std::int16_t own) const;
    void Join(std::int16_t reached, std::int16_t from);
    bool Free(std::int16_t c) const { return result_.partner[c] < 0; }

    const RouteInput* input_ = nullptr;
    RouteResult result_;
    bool stop_ = false;
    std::array<std::int16_t, kCells * 4> slotHead_{};
    std::vector<std::int16_t> slotNext_;
    std::vector<std::int16_t> loose_;  // piece ends no cell slot holds: off the board, links
};

}  // namespace game::rules
