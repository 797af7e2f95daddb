/*
 * Traces the railway from the start end through portals and pieces to the finish station, and
 * tells whether the route is joined and whether it is solved. A caller fills a RouteInput first,
 * each owner followed at once by its ends, and hands it to RouteFlood::Run. Run resets the result,
 * indexes the piece ends by cell and side, and starts Find, which calls itself on from the ends
 * the route comes out of; PieceEnd picks the next piece and Join records each step. They share
 * result_, whose partner list also tells which ends are still free.
 */
#include "game/rules/route.hpp"

#include <algorithm>

namespace game::rules {
namespace {

// Four slots per cell, one for each side. The direction must be a track side and the cell must be
// on the board, as a portal link has no slot; the callers test both first.
constexpr std::int32_t Slot(Vector2Int cell, Direction d) {
    return CellIndex(cell) * 4 + static_cast<std::int32_t>(d);
}

}  // namespace

// Emptying the vectors keeps their memory for the next fill. With the start back at -1, a run
// before SetStart ends unjoined.
void RouteInput::Clear() {
    owners_.clear();
    connectors_.clear();
    pieces_.clear();
    portals_.clear();
    start_ = -1;
    finish_ = -1;
}

// The id is the owner's position in owners_. Its first connector is the next one to be added, so
// all its ends must follow before another owner is added: AddEnd gives an end to the last owner.
std::int16_t RouteInput::AddOwner(OwnerKind kind, bool takesWater) {
    const auto id = static_cast<std::int16_t>(owners_.size());
    RouteOwner owner;
    owner.kind = kind;
    // Stations and portals get false whatever the caller passes, so the water check at the end of
    // Run concerns pieces alone.
    owner.takesWater = kind == OwnerKind::Piece && takesWater;
    owner.first = static_cast<std::int16_t>(connectors_.size());
    owners_.push_back(owner);
    if (kind == OwnerKind::Piece) {
        pieces_.push_back(id);
    } else if (kind == OwnerKind::Portal) {
        portals_.push_back(id);
    }
    return id;
}

// Needs an owner to be there already. Counting the end here keeps the owner's connectors one
// unbroken run, from first to first + count - 1.
std::int16_t RouteInput::AddEnd(End end) {
    const auto id = static_cast<std::int16_t>(connectors_.size());
    const auto owner = static_cast<std::int16_t>(owners_.size() - 1);
    connectors_.push_back({end, owner});
    owners_.back().count += 1;
    return id;
}

std::int16_t RouteInput::AddPortalTrack(End end) {
    const std::int16_t id = AddEnd(end);
    owners_.back().track = id;
    return id;
}

std::int16_t RouteInput::AddPortalLink(Vector2Int cell) {
    const std::int16_t id = AddEnd({cell, Direction::PORTAL});
    owners_.back().link = id;
    return id;
}

const RouteResult& RouteFlood::Run(const RouteInput& input) {
    // Kept as a pointer for Find, Join and PieceEnd, so the input must not change while the flood
    // runs.
    input_ = &input;
    const std::size_t connectors = input.Connectors().size();
    result_.joined = false;
    result_.solved = false;
    result_.missingFinish = false;
    result_.joins.clear();
    result_.partner.assign(connectors, -1);
    result_.next.assign(connectors, -1);
    result_.water.assign(input.Owners().size(), 0);
    stop_ = false;

    // Index the ends of the pieces the route may enter by the cell and side they stand in,
    // each slot's list in the order of the piece list.
    slotHead_.fill(-1);
    slotNext_.assign(connectors, -1);
    loose_.clear();
    const auto owners = input.Owners();
    const auto pieces = input.Pieces();
    // Each end is put at the head of its slot's list, so pieces and their ends are taken backwards
    // to make the lists come out forwards: with pieces A and B in one slot, B goes in first and A
    // ends up before it.
    for (auto p = pieces.rbegin(); p != pieces.rend(); ++p) {
        const RouteOwner& owner = owners[*p];
        if (!owner.takesWater) {
            continue;
        }
        for (std::int16_t k = owner.count; k-- > 0;) {
            const auto c = static_cast<std::int16_t>(owner.first + k);
            const End& end = input.Connectors()[c].end;
            // A link joins without regard to cells, and a cell off the board has no slot, so these
            // ends are searched one by one in PieceEnd.
            if (end.direction == Direction::PORTAL || !OnBoard(end.cell)) {
                loose_.push_back(c);
                continue;
            }
            std::int16_t& head = slotHead_[Slot(end.cell, end.direction)];
            slotNext_[c] = head;
            head = c;
        }
    }
    // They were gathered backwards too; PieceEnd needs them in rising order.
    std::reverse(loose_.begin(), loose_.end());

    if (input.Start() < 0) {
        return result_;
    }
    result_.joined = Find(input.Start()) && !stop_;
    if (result_.joined) {
        result_.solved = true;
        for (const std::int16_t p : pieces) {
            // A joined route may still have missed a piece lying apart from it, and one dry piece
            // is enough to leave the level unsolved.
            if (owners[p].takesWater && result_.water[p] == 0) {
                result_.solved = false;
                break;
            }
        }
    }
    return result_;
}

// The partner is set on both sides, which makes neither end free any more, while next is set only
// in the direction of travel. Only the reached owner gets water, so the start station is not
// marked by leaving it.
void RouteFlood::Join(std::int16_t reached, std::int16_t from) {
    const std::int16_t owner = input_->Connectors()[reached].owner;
    result_.partner[reached] = from;
    result_.partner[from] = reached;
    result_.next[from] = reached;
    result_.water[owner] = 1;
    result_.joins.push_back({reached, from});
}

// The first free end of a piece the route may enter (not the route end's own piece) that
// joins c: pieces in list order, each piece's ends in its order.
std::int16_t RouteFlood::PieceEnd(const End& c, std::int16_t own) const {
    const auto connectors = input_->Connectors();
    std::int16_t best = -1;
    if (c.direction != Direction::PORTAL) {
        const Vector2Int cell = Add(c.cell, Step(c.direction));
        if (OnBoard(cell)) {
            for (std::int16_t f = slotHead_[Slot(cell, Opposite(c.direction))]; f >= 0;
                 f = slotNext_[f]) {
                if (Free(f) && connectors[f].owner != own) {
                    best = f;
                    break;
                }
            }
        }
    }
    // Connector numbers rise along loose_, so past best nothing can come earlier in list order and
    // the scan may stop.
    for (const std::int16_t f : loose_) {
        if (best >= 0 && f > best) {
            break;
        }
        if (Free(f) && connectors[f].owner != own && Joins(connectors[f].end, c)) {
            return f;
        }
    }
    return best;
}

bool RouteFlood::Find(std::int16_t c) {
    if (stop_) {
        return false;
    }
    const auto owners = input_->Owners();
    const auto connectors = input_->Connectors();
    const End end = connectors[c].end;
    const RouteOwner& own = owners[connectors[c].owner];

    // A portal's track end: the route jumps to the first other portal of the list.
    if (own.kind != OwnerKind::Portal) {
        for (const std::int16_t p : input_->Portals()) {
            const RouteOwner& entered = owners[p];
            if (entered.track < 0 || !Joins(connectors[entered.track].end, end)) {
                continue;
            }
            Join(entered.track, c);
            std::int16_t exit = -1;
            // The exit is the first portal in the list other than the entered one. With portals 0,
            // 1 and 2, entering 0 leads out of 1, while entering 1 or 2 leads out of 0.
            for (const std::int16_t q : input_->Portals()) {
                if (q != p) {
                    exit = q;
                    break;
                }
            }
            if (exit < 0) {
                return false;  // a portal without a partner leads nowhere
            }
            const RouteOwner& out = owners[exit];
            if (out.link < 0 || entered.link < 0) {
                return false;
            }
            Join(out.link, entered.link);
            if (out.track < 0) {
                return false;  // nor does one whose partner has no track end
            }
            // The next call starts from a portal's end and so skips the portal search: a route
            // coming out of one portal does not go straight into another.
            return Find(out.track);
        }
    }

    // A piece: on from each of its other ends.
    const std::int16_t ownPiece = own.kind == OwnerKind::Piece ? connectors[c].owner : -1;
    if (const std::int16_t f = PieceEnd(end, ownPiece); f >= 0) {
        Join(f, c);
        const RouteOwner& piece = owners[connectors[f].owner];
        // The free ends are listed before any is followed, because the branches join further ends
        // as they go. With none left the piece completes its branch, and the result stays true.
        std::array<std::int16_t, 8> ends{};
        std::size_t count = 0;
        for (std::int16_t k = 0; k < piece.count && count < ends.size(); ++k) {
            const auto g = static_cast<std::int16_t>(piece.first + k);
            if (Free(g)) {
                ends[count++] = g;
            }
        }
        bool result = true;
        for (std::size_t k = 0; k < count; ++k) {
            // Called before the result is combined, so the other branches are still flooded after
            // one has failed, and their joins and water are recorded.
            const bool branch = Find(ends[k]);
            result = result && branch;
        }
        return result;
    }

    // The finish station.
    const std::int16_t finish = input_->Finish();
    if (finish < 0) {
        // Every later call of Find returns at once, so no further joins are made after this point.
        stop_ = true;
        result_.missingFinish = true;
        return false;
    }
    const RouteOwner& station = owners[finish];
    for (std::int16_t k = 0; k < station.count; ++k) {
        const auto f = static_cast<std::int16_t>(station.first + k);
        if (Free(f) && Joins(connectors[f].end, end)) {
            Join(f, c);
            // In this mark, reached holds the station's owner index, not a connector.
            result_.joins.push_back({finish, RouteJoin::kFinishMark});
            return true;
        }
    }
    return false;
}

}  // namespace game::rules
