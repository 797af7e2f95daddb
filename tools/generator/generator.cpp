/*
 * Makes puzzle levels from a seed by working backwards from a solution: a route is walked first,
 * and the landscape is then built round it. Builder keeps three views of one level in step, the
 * grid of cell uses, the walked route and the level itself, and lays start, route, finish, rivers,
 * barriers, pieces and stones in that order. GenerateLevel then solves the result again and again,
 * putting a stone on an unwanted solution each round, until the limits in the knobs hold or the
 * seed is given up. Tightening and tuning may follow. GenerateLevels runs this over consecutive
 * seeds.
 */
#include "tools/generator/generator.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/core/errors.hpp"
#include "engine/core/random.hpp"
#include "tools/tighten/tighten.hpp"
#include "tools/tighten/tune.hpp"

namespace tools {
namespace {

using game::Direction;
using game::DirectionExtension;
using game::Vector2Int;

Vector2Int Add(Vector2Int a, Vector2Int b) {
    return {a.x + b.x, a.y + b.y};
}
Vector2Int Next(Vector2Int c, Direction d) {
    return Add(c, DirectionExtension::GetVector(d));
}
Direction TurnLeft(Direction d) {
    return DirectionExtension::Rotate(d, 1);
}
// Three quarter turns one way equal one quarter turn the other way, so this undoes TurnLeft.
Direction TurnRight(Direction d) {
    return DirectionExtension::Rotate(d, 3);
}

// What occupies a cell, one value each. A route cell with a river under it stays Route; the
// crossing shows in RouteCell::river and in the level's river list.
enum class Use : std::uint8_t { Free, Route, Station, River, Portal, Stone };

// One cell of the route as it is walked.
struct RouteCell {
    Vector2Int cell;
    Direction in;   // the way the route moves when it enters the cell
    Direction out;  // the way it moves when it leaves
    // Set by CrossRiver once a stream runs under the cell; LayPieces then puts a bridge here
    // instead of a straight.
    bool river = false;
    bool jumpAfter = false;  // the route enters a portal after this cell
};

// Builds one level and then lets stones be added to it. Build has to return true before Level or
// Block is of use. All choices draw from the one random_ in call order, so adding, dropping or
// moving a draw can change the level a seed gives.
class Builder {
  public:
    Builder(const GeneratorKnobs& knobs, std::uint32_t seed)
        : knobs_(knobs), random_(seed), geometry_(PieceGeometry::FromGame()) {
        use_.fill(Use::Free);
    }

    // Walks until a route of about the wanted number of pieces comes out. With rivers the
    // route comes first and each river is then laid as a stream across it, so that every
    // river is crossed, and only where the route has a straight bridge at right angles.
    bool Build() {
        // Each attempt starts from an empty board, since a failed one leaves its stations, route
        // and rivers behind. The random state is not reset, so the next attempt takes other
        // choices.
        for (int attempt = 0; attempt < 100; ++attempt) {
            use_.fill(Use::Free);
            level_ = {};
            route_.clear();
            jumped_ = false;
            PlaceStart();
            // Two or more portals ask for one pair. A walk that reached its finish before it could
            // jump is thrown away here.
            if (!WalkRoute() || (knobs_.portals >= 2 && !jumped_)) {
                continue;
            }
            // Rivers and barriers need the finished route, and the river flags they leave decide
            // where LayPieces puts bridges, so the pieces have to come after them.
            if (!CrossRivers() || !LayBarriers()) {
                continue;
            }
            LayPieces();
            const auto bridges = std::count_if(route_.begin(), route_.end(),
                                               [](const RouteCell& c) { return c.river; });
            // The count may miss the wanted one by one: for 8 pieces, 7 to 9 pass. Fixed pieces
            // are included, as they are in the inventory too. One stream can cross the route
            // twice, so the bridges knob may exceed the rivers knob.
            if (std::abs(static_cast<int>(level_.inventory.size()) - knobs_.pieces) > 1 ||
                bridges < std::max(knobs_.rivers, knobs_.bridges)) {
                continue;
            }
            // Stones come last because they fill free cells; laid earlier they would stand in the
            // way of the streams.
            PlaceObstacles();
            return true;
        }
        return false;
    }

    const game::TubeLevel& Level() const { return level_; }

    // Puts a stone on a cell of a solution the level should not have, next to a cluster
    // when the solution passes one, so the landscape still reads as clusters. False when
    // the solution lies on the route alone and cannot be blocked.
    bool Block(const std::vector<Placement>& shortcut) {
        // Free cells of the solution are sorted into those beside a stone and the rest, each cell
        // once, so that the draw below is even. Route cells are not free, which is what keeps the
        // intended solution open.
        std::vector<Vector2Int> nearCluster;
        std::vector<Vector2Int> open;
        for (const Placement& p : shortcut) {
            for (const Vector2Int offset : geometry_.Piece(p.type, p.rotate).cells) {
                const Vector2Int c = Add(offset, p.cell);
                if (!FreeCell(c) || NextToStationEnd(c) ||
                    std::find(open.begin(), open.end(), c) != open.end() ||
                    std::find(nearCluster.begin(), nearCluster.end(), c) != nearCluster.end()) {
                    continue;
                }
                (StoneNextTo(c) ? nearCluster : open).push_back(c);
            }
        }
        const std::vector<Vector2Int>& pool = nearCluster.empty() ? open : nearCluster;
        if (pool.empty()) {
            return false;
        }
        // One stone for each call. The caller solves the level again before asking for another, as
        // one stone may close several solutions.
        const Vector2Int c = pool[random_.Range(0, static_cast<int>(pool.size()) - 1)];
        const std::optional<game::StoneType> beside = StoneNextTo(c);
        // Beside a cluster the new stone takes the kind of its neighbour, so the cluster stays of
        // one kind; standing alone it gets a random one.
        const auto type = beside ? *beside : static_cast<game::StoneType>(random_.Range(0, 2));
        At(c) = Use::Stone;
        level_.stones.push_back({type, c});
        return true;
    }

  private:
    // One tile of a stream with the way the water moves on entering and on leaving it. Equal
    // directions make a straight tile, different ones a corner.
    struct RiverCell {
        Vector2Int cell;
        Direction in;
        Direction out;
    };

    // Does not check the bounds, so the cell must be on the board. FreeCell makes that test first
    // and can be asked about any cell.
    Use& At(Vector2Int c) { return use_[CellIndex(c)]; }
    bool FreeCell(Vector2Int c) { return OnBoard(c) && At(c) == Use::Free; }

    bool Chance(float p) { return random_.Value() < p; }

    // The start station sits at the board's edge with its start end facing inwards.
    void PlaceStart() {
        struct Option {
            Vector2Int origin;
            std::int32_t rotate;
        };
        // All fitting positions are gathered before one is drawn, so each has the same chance.
        std::vector<Option> options;
        for (std::int32_t r = 0; r < 4; ++r) {
            const Shape& shape = geometry_.Station(r);
            for (int x = 0; x < kColumns; ++x) {
                // The origin stays out of the first and the last row, whatever the turn.
                for (int y = 1; y < kRows - 1; ++y) {
                    const Vector2Int origin{x, y};
                    const End back{Add(shape.ends[1].cell, origin), shape.ends[1].direction};
                    const End front{Add(shape.ends[0].cell, origin), shape.ends[0].direction};
                    const bool fits =
                        std::all_of(shape.cells.begin(), shape.cells.end(),
                                    [&](Vector2Int c) { return OnBoard(Add(c, origin)); });
                    // The back end, ends[1], must look straight off the board. The front needs two
                    // cells ahead of it on the board: the first cell of the route and the one it
                    // goes on to.
                    if (fits && !OnBoard(Next(back.cell, back.direction)) &&
                        OnBoard(Next(Next(front.cell, front.direction), front.direction))) {
                        options.push_back({origin, r});
                    }
                }
            }
        }
        const Option pick = options[random_.Range(0, static_cast<int>(options.size()) - 1)];
        AddStation(pick.origin, pick.rotate);
        const Shape& shape = geometry_.Station(pick.rotate);
        // WalkRoute sets out from this end, so the start has to be placed before the walk.
        end_ = {Add(shape.ends[0].cell, pick.origin), shape.ends[0].direction};
    }

    // Marks the cells and records the station together. The start is added first and the finish
    // second, and Parts depends on that when it takes the front and the back of the list.
    void AddStation(Vector2Int origin, std::int32_t rotate) {
        for (const Vector2Int c : geometry_.Station(rotate).cells) {
            At(Add(c, origin)) = Use::Station;
        }
        level_.stations.push_back({game::StationType::SIMPLE, origin, rotate});
    }

    // Streams the route never crosses, each parting the route before the portal jump from
    // the route after it: the portals are the only way over.
    bool LayBarriers() {
        // Each barrier gets 40 tries. When one cannot be laid the whole build attempt is dropped,
        // since it may be the route that leaves no room.
        for (int k = 0; k < knobs_.barriers; ++k) {
            bool laid = false;
            for (int attempt = 0; attempt < 40 && !laid; ++attempt) {
                laid = LayBarrier();
            }
            if (!laid) {
                return false;
            }
        }
        return true;
    }

    // A stream flowing in from a board edge, bending now and then, out at another edge.
    bool LayBarrier() {
        Direction d = static_cast<Direction>(random_.Range(0, 3));
        Vector2Int c;
        // The entry edge lies opposite to the flow. Rows count upwards, so a stream flowing DOWN
        // comes in on row kRows - 1 and one flowing UP on row 0.
        switch (d) {
            case Direction::DOWN:
                c = {random_.Range(0, kColumns - 1), kRows - 1};
                break;
            case Direction::UP:
                c = {random_.Range(0, kColumns - 1), 0};
                break;
            case Direction::RIGHT:
                c = {0, random_.Range(0, kRows - 1)};
                break;
            default:
                c = {kColumns - 1, random_.Range(0, kRows - 1)};
                break;
        }
        std::vector<RiverCell> stream;
        const auto inStream = [&](Vector2Int at) {
            return std::any_of(stream.begin(), stream.end(),
                               [&](const RiverCell& r) { return r.cell == at; });
        };
        // Off the board counts as open, because that is where a stream ends.
        const auto open = [&](Vector2Int at) {
            return !OnBoard(at) || (At(at) == Use::Free && !inStream(at));
        };
        int straight = 0;
        while (OnBoard(c)) {
            // Later cells were already tested as a way out of the one before, so the use and the
            // loop test matter for the entry cell. The size limit stops a stream that winds on
            // without reaching an edge.
            if (stream.size() > 30 || At(c) != Use::Free || inStream(c)) {
                return false;
            }
            // Ways out in order of preference; the first open one is taken. Without a bend drawn,
            // straight on is the sole option and an obstacle ends the try. At least two straight
            // tiles come before each bend.
            std::vector<Direction> options{d};
            if (straight >= 2 && Chance(0.35f)) {
                const Direction turn = Chance(0.5f) ? TurnLeft(d) : TurnRight(d);
                options = {turn, d, DirectionExtension::Invert(turn)};
            }
            const auto out = std::find_if(options.begin(), options.end(),
                                          [&](Direction o) { return open(Next(c, o)); });
            if (out == options.end()) {
                return false;
            }
            stream.push_back({c, d, *out});
            straight = *out == d ? straight + 1 : 0;
            d = *out;
            c = Next(c, d);
        }
        // Nothing has been written to the board up to here, so a refused stream leaves no trace.
        // Fewer than four tiles would merely clip a corner.
        if (stream.size() < 4 || !Parts(stream)) {
            return false;
        }
        for (const RiverCell& r : stream) {
            At(r.cell) = Use::River;
            level_.rivers.push_back(RiverTile(r));
        }
        return true;
    }

    // No way on foot leads from the start station and the route before the jump to the route
    // after it and the finish, with the stream as water.
    bool Parts(const std::vector<RiverCell>& stream) const {
        // Cells that hold water, old or new, start out as seen and so stop the flood fill.
        // Stations, portals and route cells let it through, and stones are not laid yet.
        std::array<bool, kCells> seen{};
        for (std::int32_t i = 0; i < kCells; ++i) {
            seen[i] = use_[i] == Use::River;
        }
        for (const RiverCell& r : stream) {
            seen[CellIndex(r.cell)] = true;
        }
        // Serves as the work list and as the record of reached cells: entries are not removed,
        // head just moves along.
        std::vector<Vector2Int> queue;
        const auto visit = [&](Vector2Int c) {
            if (OnBoard(c) && !seen[CellIndex(c)]) {
                seen[CellIndex(c)] = true;
                queue.push_back(c);
            }
        };
        visit(level_.stations.front().position);
        // The fill starts from the near side as a whole. With the jump after cell 5 of a route of
        // 12 cells, 0 to 5 go in here, and the loop further down wants none of 6 to 11 reached.
        for (const RouteCell& r : route_) {
            visit(r.cell);
            if (r.jumpAfter) {
                break;
            }
        }
        for (std::size_t head = 0; head < queue.size(); ++head) {
            for (std::int32_t k = 0; k < 4; ++k) {
                visit(Next(queue[head], static_cast<Direction>(k)));
            }
        }
        bool after = false;
        for (const RouteCell& r : route_) {
            if (after && std::find(queue.begin(), queue.end(), r.cell) != queue.end()) {
                return false;
            }
            // Updated after the test, so the cell before the jump itself still belongs to the near
            // side.
            after = after || r.jumpAfter;
        }
        return std::find(queue.begin(), queue.end(), level_.stations.back().position) ==
               queue.end();
    }

    bool CrossRivers() {
        // CrossRiver writes to the board after the whole stream is known to fit, so a failed try
        // can simply be repeated.
        for (int k = 0; k < knobs_.rivers; ++k) {
            bool laid = false;
            for (int attempt = 0; attempt < 30 && !laid; ++attempt) {
                laid = CrossRiver();
            }
            if (!laid) {
                return false;
            }
        }
        return true;
    }

    // A stream from one edge to another through a straight cell of the route, mostly
    // straight with a bend now and then; where it meets the route again it crosses it too.
    bool CrossRiver() {
        std::vector<std::size_t> spots;
        for (std::size_t i = 0; i < route_.size(); ++i) {
            // Whether a cell can be crossed depends on the right angle alone, so testing one of
            // the two sides answers for both.
            if (Crossable(i, TurnLeft(route_[i].in), {})) {
                spots.push_back(i);
            }
        }
        if (spots.empty()) {
            return false;
        }
        const std::size_t at = spots[random_.Range(0, static_cast<int>(spots.size()) - 1)];
        const Direction across = Chance(0.5f) ? TurnLeft(route_[at].in) : TurnRight(route_[at].in);
        // The stream grows from the crossing outwards, first one way and then the other. Both
        // halves share the two lists, so the second avoids the tiles and the bridges of the first.
        // Tiles of the second half record the flow reversed, which RiverTile does not mind: it
        // looks at the sides a tile joins, not at their order.
        std::vector<RiverCell> stream{{route_[at].cell, across, across}};
        std::vector<std::size_t> crossings{at};
        if (!Stream(route_[at].cell, across, stream, crossings) ||
            !Stream(route_[at].cell, DirectionExtension::Invert(across), stream, crossings) ||
            stream.size() < 4) {
            return false;
        }
        for (const RiverCell& r : stream) {
            // Crossed route cells keep their Route mark, so that later streams and the stones
            // still see the route there.
            if (At(r.cell) == Use::Free) {
                At(r.cell) = Use::River;
            }
            level_.rivers.push_back(RiverTile(r));
        }
        for (const std::size_t i : crossings) {
            route_[i].river = true;
        }
        return true;
    }

    // Route cell i can take a bridge for a stream flowing d: a straight cell at right
    // angles, with no bridge on it or next to it.
    bool Crossable(std::size_t i, Direction d, const std::vector<std::size_t>& crossings) const {
        const RouteCell& c = route_[i];
        const auto bridged = [&](std::size_t j) {
            return j < route_.size() &&
                   (route_[j].river ||
                    std::find(crossings.begin(), crossings.end(), j) != crossings.end());
        };
        // The test for i == 0 keeps i - 1 from wrapping round. On the other side bridged itself
        // turns down an index past the end. The gap between bridges leaves each one an ordinary
        // piece as neighbour.
        return c.in == c.out && d != c.in && d != DirectionExtension::Invert(c.in) && !bridged(i) &&
               !bridged(i + 1) && (i == 0 || !bridged(i - 1));
    }

    std::optional<std::size_t> RouteIndex(Vector2Int c) const {
        for (std::size_t i = 0; i < route_.size(); ++i) {
            if (route_[i].cell == c) {
                return i;
            }
        }
        return std::nullopt;
    }

    // The stream may flow into c moving d: a free cell it has not passed, a route cell it
    // can cross, or off the board where it ends.
    bool Flowable(Vector2Int c, Direction d, const std::vector<RiverCell>& stream,
                  const std::vector<std::size_t>& crossings) const {
        if (!OnBoard(c)) {
            return true;
        }
        if (std::any_of(stream.begin(), stream.end(),
                        [&](const RiverCell& r) { return r.cell == c; })) {
            return false;
        }
        if (use_[CellIndex(c)] == Use::Free) {
            return true;
        }
        // Stations and portals block a stream, since they are neither free nor route.
        const auto i = RouteIndex(c);
        return use_[CellIndex(c)] == Use::Route && i && Crossable(*i, d, crossings);
    }

    // Grows the stream on from `from` moving d until it leaves the board.
    bool Stream(Vector2Int from, Direction d, std::vector<RiverCell>& stream,
                std::vector<std::size_t>& crossings) {
        Vector2Int c = Next(from, d);
        // The crossing tile counts as the first straight one, so the first tile beyond the bridge
        // does not bend.
        int straight = 1;
        while (OnBoard(c)) {
            // The list holds both halves, so the limit is for the whole river. The check covers
            // the first cell after the crossing, which no earlier step has tested.
            if (stream.size() > 40 || !Flowable(c, d, stream, crossings)) {
                return false;
            }
            const auto crossing = At(c) == Use::Route ? RouteIndex(c) : std::nullopt;
            std::vector<Direction> options{d};
            // No bend on a crossing: the water has to pass straight under a bridge.
            if (!crossing && straight >= 2 && Chance(0.3f)) {
                const Direction turn = Chance(0.5f) ? TurnLeft(d) : TurnRight(d);
                options = {turn, d, DirectionExtension::Invert(turn)};
            }
            const auto out = std::find_if(options.begin(), options.end(), [&](Direction o) {
                return Flowable(Next(c, o), o, stream, crossings);
            });
            if (out == options.end()) {
                return false;
            }
            if (crossing) {
                crossings.push_back(*crossing);
            }
            stream.push_back({c, d, *out});
            straight = *out == d ? straight + 1 : 0;
            d = *out;
            c = Next(c, d);
        }
        return true;
    }

    // Straight tiles flow UP-DOWN at rotation 0; corner tiles turn like the corner piece.
    game::RiverDto RiverTile(const RiverCell& r) const {
        if (r.in == r.out) {
            const bool vertical = r.in == Direction::UP || r.in == Direction::DOWN;
            return {game::RiverType::ONE, r.cell, vertical ? 0 : 1};
        }
        return {game::RiverType::ANGEL, r.cell,
                RotationFor(game::TubeType::ANGEL, DirectionExtension::Invert(r.in), r.out)};
    }

    // The turn of a one-cell piece whose ends face these two sides.
    std::int32_t RotationFor(game::TubeType type, Direction a, Direction b) const {
        for (std::int32_t r = 0; r < 4; ++r) {
            const Shape& shape = geometry_.Piece(type, r);
            const Direction e0 = shape.ends[0].direction;
            const Direction e1 = shape.ends[1].direction;
            // Either end may face either side, so the order of the two arguments makes no
            // difference.
            if ((e0 == a && e1 == b) || (e0 == b && e1 == a)) {
                return r;
            }
        }
        return 0;
    }

    bool StraightRiverAcross(Vector2Int c, Direction d) const {
        for (const game::RiverDto& r : level_.rivers) {
            if (r.position == c) {
                const bool vertical = d == Direction::UP || d == Direction::DOWN;
                // Matches the turns RiverTile gives: vertical water has rotation 0 and horizontal
                // water 1, so a route moving up or down needs an odd one.
                return r.riverType == game::RiverType::ONE && (r.rotate % 2 == 1) == vertical;
            }
        }
        return false;
    }

    // A self-avoiding walk from the start end until the route is long enough, then the finish
    // station where the walk ends.
    bool WalkRoute() {
        // Counted in pieces, not cells: a winding route needs a piece for every cell. Each
        // bridge laid later splits a straight, so it takes about two pieces.
        const int bridges = std::max(knobs_.rivers, knobs_.bridges);
        // Ten pieces and two rivers leave 8, less 0 or 1 at random, so the walk aims for 7 or 8
        // and the bridges bring the rest. The result is at least 1, so the finish is not tried on
        // an empty route.
        const int target = std::max(2, knobs_.pieces - bridges) + random_.Range(-1, 0);
        const int cells = std::max(2, knobs_.pieces) * 2;
        // Counted in cells walked. Ten pieces give 20 cells and a jump after 5 to 10 of them. The
        // value -1 matches no route length, so without portals there is no jump.
        const int jumpAt = knobs_.portals >= 2 ? random_.Range(cells / 4, cells / 2) : -1;
        Vector2Int cell = end_.cell;
        Direction d = end_.direction;
        int straight = 0;
        for (int steps = 0; steps < 200; ++steps) {
            const Vector2Int next = Next(cell, d);
            // The finish is tried before each step once the route is long enough. Where it does
            // not fit the walk goes on, and Build turns the route down if it has grown too long.
            if (PiecesSoFar() >= target && PlaceFinish(cell, d)) {
                return true;
            }
            if (static_cast<int>(route_.size()) == jumpAt && !jumped_) {
                // On success cell becomes the second portal and d its exit, and the walk goes on
                // from there. When no place is found an ordinary step follows, the route grows
                // past jumpAt and this walk gets no second chance.
                if (PlacePortals(next, d, cell, d)) {
                    route_.back().jumpAfter = true;
                    jumped_ = true;
                    straight = 0;
                    continue;
                }
            }
            // Weights are made by repeating entries. Right after a turn, with the straights knob
            // at 1, d is in the list three times beside one left and one right, so straight on has
            // three chances in five if all can be entered. From five straight cells on, d is
            // offered one time in five.
            std::vector<Direction> choices;
            if (straight < 5 || Chance(0.2f)) {
                choices.push_back(d);
            }
            choices.push_back(TurnLeft(d));
            choices.push_back(TurnRight(d));
            if (straight < 2) {
                choices.push_back(d);
            }
            for (int k = 0; k < knobs_.straights && straight < 4; ++k) {
                choices.push_back(d);
            }
            std::vector<Direction> good;
            for (const Direction c : choices) {
                // The next cell is already settled by d; what is chosen here is the way out of it.
                // Repeats pass the filter too, which keeps the weights.
                if (Enterable(Next(cell, d), d, c, next)) {
                    good.push_back(c);
                }
            }
            if (good.empty()) {
                // There is no stepping back from a dead end; Build starts over with a new walk.
                return false;
            }
            const Direction out = good[random_.Range(0, static_cast<int>(good.size()) - 1)];
            const bool river = OnBoard(next) && At(next) == Use::River;
            route_.push_back({next, d, out, river, false});
            At(next) = Use::Route;
            straight = out == d ? straight + 1 : 0;
            cell = next;
            d = out;
        }
        return false;
    }

    // About the pieces LayPieces cuts the walked cells into: a corner each, a straight run
    // in pieces of up to the longest straight.
    int PiecesSoFar() const {
        // Must be at least 1, as it is divided by below.
        const int longest = knobs_.longestStraight;
        int pieces = 0;
        int run = 0;
        for (const RouteCell& c : route_) {
            if (c.in != c.out) {
                // One piece for the corner and the run before it rounded up: with a longest
                // straight of 4, a run of 5 gives 1 + (5 + 3) / 4 = 3. LayPieces may cut a run
                // shorter, so the real number can be higher.
                pieces += 1 + (run + longest - 1) / longest;
                run = 0;
            } else if (c.jumpAfter) {
                // This cell belongs to the run, hence run + longest without the - 1. The run ends
                // here because no piece can reach across a portal jump.
                pieces += (run + longest) / longest;
                run = 0;
            } else {
                ++run;
            }
        }
        return pieces + (run + longest - 1) / longest;
    }

    // A route running alongside itself has shortcuts no stone can close.
    bool TouchesRoute(Vector2Int c, Vector2Int from) {
        for (std::int32_t k = 0; k < 4; ++k) {
            const Vector2Int n = Next(c, static_cast<Direction>(k));
            // The cell the walk comes from is a neighbour by nature and does not count.
            if (n != from && OnBoard(n) && At(n) == Use::Route) {
                return true;
            }
        }
        return false;
    }

    // The route may step into c moving d and leave it moving out.
    bool Enterable(Vector2Int c, Direction d, Direction out, Vector2Int) {
        // The way out is checked as well, so the walk does not pick a direction that leads off the
        // board.
        if (!OnBoard(c) || !OnBoard(Next(c, out))) {
            return false;
        }
        if (At(c) == Use::River) {
            return out == d && StraightRiverAcross(c, d) && FreeCell(Next(c, out));
        }
        if (At(c) != Use::Free || TouchesRoute(c, Next(c, DirectionExtension::Invert(d)))) {
            return false;
        }
        // Looks one cell ahead, so that the walk does not turn towards a station, a portal or
        // itself.
        const Use after = At(Next(c, out));
        return after == Use::Free || after == Use::River;
    }

    // The walk ends in cell moving d: a finish station whose end faces it.
    bool PlaceFinish(Vector2Int cell, Direction d) {
        const Vector2Int at = Next(cell, d);
        for (std::int32_t r = 0; r < 4; ++r) {
            const Shape& shape = geometry_.Station(r);
            for (const End& e : shape.ends) {
                // The end has to look back at the route: a walk moving RIGHT needs an end facing
                // LEFT. Both ends of the station are tried, since the finish may be entered from
                // either.
                if (e.direction != DirectionExtension::Invert(d)) {
                    continue;
                }
                // Shifts the station so that this end lands on the wanted cell: for cell (5, 3)
                // and an end at (1, 0) the origin is (4, 3).
                const Vector2Int origin{at.x - e.cell.x, at.y - e.cell.y};
                if (std::all_of(shape.cells.begin(), shape.cells.end(),
                                [&](Vector2Int c) { return FreeCell(Add(c, origin)); })) {
                    AddStation(origin, r);
                    return true;
                }
            }
        }
        return false;
    }

    // The route enters portal A in `next` and leaves portal B, somewhere else, at its track end.
    bool PlacePortals(Vector2Int next, Direction d, Vector2Int& cell, Direction& out) {
        // The caller marks the last route cell as the one before the jump, so there has to be one.
        if (!FreeCell(next) || route_.empty()) {
            return false;
        }
        // The end of portal A looks back along the route, against the way the route moves.
        const std::int32_t ra = PortalRotationFacing(DirectionExtension::Invert(d));
        for (int attempt = 0; attempt < 40; ++attempt) {
            const Vector2Int b{random_.Range(0, kColumns - 1), random_.Range(0, kRows - 1)};
            // Doubling back, the route leaves the second portal the way it came.
            const std::int32_t rb = knobs_.doubleBack
                                        ? PortalRotationFacing(DirectionExtension::Invert(d))
                                        : random_.Range(0, 3);
            const Direction exit = geometry_.Portal(rb).ends[0].direction;
            const Vector2Int first = Next(b, exit);
            // Beyond the second portal the walk needs a free cell and one more on the board. The
            // portals stand at least 4 steps apart: (2, 2) and (4, 3) are 3 apart and are refused.
            if (b == next || !FreeCell(b) || !FreeCell(first) || !OnBoard(Next(first, exit)) ||
                std::abs(b.x - next.x) + std::abs(b.y - next.y) < 4) {
                continue;
            }
            At(next) = Use::Portal;
            At(b) = Use::Portal;
            level_.portals.push_back({next, ra});
            level_.portals.push_back({b, rb});
            cell = b;
            out = exit;
            return true;
        }
        return false;
    }

    std::int32_t PortalRotationFacing(Direction d) const {
        for (std::int32_t r = 0; r < 4; ++r) {
            if (geometry_.Portal(r).ends[0].direction == d) {
                return r;
            }
        }
        return 0;
    }

    // The placement of `type` whose entry end is in `from` facing back along `in` and whose
    // exit end is in `to` facing `out`.
    std::optional<Placement> Fit(game::TubeType type, Vector2Int from, Direction in, Vector2Int to,
                                 Direction out) const {
        // Tries the four turns and, for each, either end as the entry, because a piece can be laid
        // both ways round. The origin is set from the entry end, and the other end must then land
        // in `to`. LayPieces uses the result without a check, so its requests must have a fit.
        for (std::int32_t r = 0; r < 4; ++r) {
            const Shape& shape = geometry_.Piece(type, r);
            for (std::size_t i = 0; i < 2; ++i) {
                const End& a = shape.ends[i];
                const End& b = shape.ends[1 - i];
                const Vector2Int origin{from.x - a.cell.x, from.y - a.cell.y};
                if (a.direction == DirectionExtension::Invert(in) && b.direction == out &&
                    Add(b.cell, origin) == to) {
                    return Placement{type, origin, r};
                }
            }
        }
        return std::nullopt;
    }

    // Cuts the walked cells into pieces: corners, bridges, and straight runs split into
    // straights of one to four cells.
    void LayPieces() {
        std::vector<Placement> pieces;
        std::size_t k = 0;
        while (k < route_.size()) {
            const RouteCell& c = route_[k];
            if (c.in != c.out) {
                pieces.push_back(*Fit(game::TubeType::ANGEL, c.cell, c.in, c.cell, c.out));
                ++k;
                continue;
            }
            if (c.river) {
                pieces.push_back(*Fit(game::TubeType::BRIDGE, c.cell, c.in, c.cell, c.out));
                ++k;
                continue;
            }
            // Counts the cells one straight could cover from here. It stops at a corner, a bridge,
            // the longest length allowed, and after a cell that leads into a portal, where the
            // next route cell is elsewhere on the board.
            std::size_t run = 1;
            while (k + run < route_.size() &&
                   run < static_cast<std::size_t>(knobs_.longestStraight) &&
                   route_[k + run].in == c.in && route_[k + run].out == c.in &&
                   !route_[k + run].river && !route_[k + run - 1].jumpAfter) {
                ++run;
            }
            // Takes the whole run or one cell less, so a run of 4 becomes 3 or 4 and a run of 1
            // stays 1. Cells left over are picked up by the next turn of the loop.
            const std::size_t length = static_cast<std::size_t>(
                random_.Range(std::max(1, static_cast<int>(run) - 1), static_cast<int>(run)));
            // The length is used as the enum value, so longestStraight must stay within the
            // lengths that TubeType has straights for.
            const auto type = static_cast<game::TubeType>(length);
            pieces.push_back(*Fit(type, c.cell, c.in, route_[k + length - 1].cell, c.in));
            k += length;
        }
        std::vector<std::size_t> order(pieces.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::vector<bool> fixed(pieces.size(), false);
        // The same piece may be drawn twice, so the knob is an upper limit. There are fewer draws
        // than pieces: with 5 pieces and 9 statics, 4 draws leave at least one for the player.
        for (int s = 0; s < knobs_.statics && s < static_cast<int>(pieces.size()) - 1; ++s) {
            const auto pick =
                static_cast<std::size_t>(random_.Range(0, static_cast<int>(pieces.size()) - 1));
            fixed[pick] = true;
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // Pieces are stored at their solved cell and turn, so the level carries its own
            // solution.
            level_.inventory.push_back(
                {pieces[i].type, pieces[i].cell, pieces[i].rotate,
                 fixed[i] ? game::TubeProjectionType::STATIC : game::TubeProjectionType::SIMPLE});
        }
    }

    // Clusters of one kind (a rock outcrop, a grove, a heap of stones), most of them hugging
    // the route so that it has few ways round.
    void PlaceObstacles() {
        int free = 0;
        for (const Use u : use_) {
            free += u == Use::Free ? 1 : 0;
        }
        // The density is a share of the cells still free, rounded down: 0.25 of 50 gives 12
        // stones. On a crowded board the 200 attempts may run out before that number is reached.
        int wanted = static_cast<int>(knobs_.density * free);
        for (int attempt = 0; wanted > 0 && attempt < 200; ++attempt) {
            Vector2Int seed{random_.Range(0, kColumns - 1), random_.Range(0, kRows - 1)};
            if (Chance(0.7f) && !route_.empty()) {
                const RouteCell& near =
                    route_[random_.Range(0, static_cast<int>(route_.size()) - 1)];
                // The seed may fall off the board or on the route itself; the check below then
                // drops it and the next attempt draws again.
                seed = Next(near.cell, static_cast<Direction>(random_.Range(0, 3)));
            }
            if (!FreeCell(seed) || NextToStationEnd(seed)) {
                continue;
            }
            const auto type = static_cast<game::StoneType>(random_.Range(0, 2));
            std::vector<Vector2Int> cluster{seed};
            const int size = random_.Range(2, 5);
            for (int tries = 0; static_cast<int>(cluster.size()) < size && tries < 20; ++tries) {
                // Growing from a random member gives irregular shapes. The cluster is not on the
                // board yet, so it has to be searched for repeats as well.
                const Vector2Int from =
                    cluster[random_.Range(0, static_cast<int>(cluster.size()) - 1)];
                const Vector2Int c = Next(from, static_cast<Direction>(random_.Range(0, 3)));
                if (FreeCell(c) && !NextToStationEnd(c) &&
                    std::find(cluster.begin(), cluster.end(), c) == cluster.end()) {
                    cluster.push_back(c);
                }
            }
            for (const Vector2Int c : cluster) {
                // Cuts the last cluster short: with 2 still wanted and a cluster of 4, two stones
                // are laid and the outer loop ends as well.
                if (wanted-- <= 0) {
                    break;
                }
                At(c) = Use::Stone;
                level_.stones.push_back({type, c});
            }
        }
    }

    // Covers the cell straight ahead of either end of each station. Stones keep off it, so that
    // the way into a station is not walled up.
    bool NextToStationEnd(Vector2Int c) const {
        for (const game::StationDto& s : level_.stations) {
            for (const End& e : geometry_.Station(s.rotate).ends) {
                if (Next(Add(e.cell, s.position), e.direction) == c) {
                    return true;
                }
            }
        }
        return false;
    }

    std::optional<game::StoneType> StoneNextTo(Vector2Int c) const {
        for (const game::StonesDto& s : level_.stones) {
            // A distance of 1 means sharing an edge, so diagonal stones do not count. Between two
            // kinds of neighbour the one laid first wins.
            if (std::abs(s.position.x - c.x) + std::abs(s.position.y - c.y) == 1) {
                return s.stoneType;
            }
        }
        return std::nullopt;
    }

    // Held by reference, so the knobs must outlive the builder.
    const GeneratorKnobs& knobs_;
    engine::Random random_;
    const PieceGeometry& geometry_;
    std::array<Use, kCells> use_{};
    game::TubeLevel level_;
    // The end of the start station where the route begins, in board coordinates.
    End end_;
    std::vector<RouteCell> route_;
    bool jumped_ = false;
};

}  // namespace

// The keys have to match those in FromJson. One that is missing or spelt otherwise there would not
// fail but quietly come back as the default.
nlohmann::json GeneratorKnobs::ToJson() const {
    return {{"package", game::LevelPackageExtension::ToString(package)},
            {"density", density},
            {"pieces", pieces},
            {"rivers", rivers},
            {"portals", portals},
            {"statics", statics},
            {"bridges", bridges},
            {"straights", straights},
            {"minPieces", minPieces},
            {"maxSolutions", maxSolutions},
            {"maxRailways", maxRailways},
            {"maxFixed", maxFixed},
            {"laidFirst", laidFirst},
            {"laidShare", laidShare},
            {"barriers", barriers},
            {"doubleBack", doubleBack},
            {"longestStraight", longestStraight},
            {"targetBits", targetBits},
            {"tolerance", tolerance},
            {"leastDecisions", leastDecisions}};
}

// Missing keys keep the default of the struct, so a file may name just the knobs it changes. A
// missing package means SIMPLE, an unknown one throws, and a value of the wrong type makes the
// JSON library throw.
GeneratorKnobs GeneratorKnobs::FromJson(const nlohmann::json& json) {
    GeneratorKnobs knobs;
    const auto package = game::LevelPackageExtension::Parse(json.value("package", "SIMPLE"));
    if (!package) {
        throw engine::ArgumentOutOfRange("package");
    }
    knobs.package = *package;
    knobs.density = json.value("density", knobs.density);
    knobs.pieces = json.value("pieces", knobs.pieces);
    knobs.rivers = json.value("rivers", knobs.rivers);
    knobs.portals = json.value("portals", knobs.portals);
    knobs.statics = json.value("statics", knobs.statics);
    knobs.bridges = json.value("bridges", knobs.bridges);
    knobs.straights = json.value("straights", knobs.straights);
    knobs.minPieces = json.value("minPieces", knobs.minPieces);
    knobs.maxSolutions = json.value("maxSolutions", knobs.maxSolutions);
    knobs.maxRailways = json.value("maxRailways", knobs.maxRailways);
    knobs.maxFixed = json.value("maxFixed", knobs.maxFixed);
    knobs.laidFirst = json.value("laidFirst", knobs.laidFirst);
    knobs.laidShare = json.value("laidShare", knobs.laidShare);
    knobs.barriers = json.value("barriers", knobs.barriers);
    knobs.doubleBack = json.value("doubleBack", knobs.doubleBack);
    knobs.longestStraight = json.value("longestStraight", knobs.longestStraight);
    knobs.targetBits = json.value("targetBits", knobs.targetBits);
    knobs.tolerance = json.value("tolerance", knobs.tolerance);
    knobs.leastDecisions = json.value("leastDecisions", knobs.leastDecisions);
    return knobs;
}

// Gives nothing when the seed leads to no level within the limits, which is an ordinary outcome;
// the caller goes on to the next seed.
std::optional<GeneratedLevel> GenerateLevel(const GeneratorKnobs& knobs, std::uint32_t seed) {
    // Random landscapes leave ways round; a few stones on the ways the solver finds close
    // most of them without touching the route.
    constexpr int kMaxBlocks = 60;
    Builder builder(knobs, seed);
    if (!builder.Build()) {
        return std::nullopt;
    }
    const BoardModel first = BoardModel::FromLevel(builder.Level());
    const std::int32_t size = first.InventorySize();
    // Pieces already on the board are added to those in the player's hand, so the total is held
    // against the same wanted number as in Build. The stored solution is checked here, before the
    // costly searches begin.
    const auto routePieces = size + static_cast<std::int32_t>(first.levelPieces.size());
    if (size < 1 || std::abs(routePieces - knobs.pieces) > 1 ||
        !CheckRoute(first, first.storedSolution).solved) {
        return std::nullopt;
    }
    SolverOptions options;
    // One more than allowed is enough to tell that there are too many: for a limit of 1 the search
    // may stop at 2.
    options.cap = knobs.maxSolutions + 1;
    // A negative value means that a solution has to use the whole inventory.
    const std::int32_t minPieces = knobs.minPieces < 0 ? size : knobs.minPieces;
    // With a difficulty asked for, obstacles bring the level to it, or it is not kept.
    const auto kept = [&](game::TubeLevel level,
                          SolveReport report) -> std::optional<GeneratedLevel> {
        // Without a target the level goes out with the report it came with.
        if (knobs.targetBits <= 0) {
            return GeneratedLevel{seed, std::move(level), std::move(report)};
        }
        TuneOptions tune;
        tune.targetBits = knobs.targetBits;
        tune.tolerance = knobs.tolerance;
        tune.leastDecisions = knobs.leastDecisions;
        TuneResult tuned = Tune(level, tune);
        if (!tuned.reached) {
            return std::nullopt;
        }
        // Tuning changes the level, so the earlier report no longer describes it and the level is
        // solved again.
        SolveReport after = Solve(BoardModel::FromLevel(tuned.level), options);
        return GeneratedLevel{seed, std::move(tuned.level), std::move(after)};
    };
    for (int round = 0;; ++round) {
        SolveReport report = Solve(BoardModel::FromLevel(builder.Level()), options);
        // A search that broke off says too little about the other solutions to judge the level by,
        // so the seed is given up.
        if (!report.complete || !report.solvable) {
            return std::nullopt;
        }
        // No solution found gets by with fewer pieces than asked for, so there is no shortcut
        // left.
        const bool tight = report.minPieces >= minPieces;
        // Laying pieces first, the tightener closes shortcuts with laid pieces too.
        if ((tight || (knobs.laidFirst && knobs.maxRailways > 0)) &&
            report.solutions <= knobs.maxSolutions) {
            // A maxRailways of 0 sets no limit. Otherwise the count is accepted only when it is
            // marked complete.
            if (tight && (knobs.maxRailways == 0 ||
                          (report.railways <= knobs.maxRailways && report.railwaysComplete))) {
                return kept(builder.Level(), std::move(report));
            }
            if (minPieces != size) {
                return std::nullopt;  // the tightener keeps levels that need every piece
            }
            TightenOptions tighten;
            tighten.maxRailways = knobs.maxRailways;
            tighten.maxFixed = knobs.maxFixed;
            tighten.laidFirst = knobs.laidFirst;
            tighten.laidShare = knobs.laidShare;
            TightenResult tightened = Tighten(builder.Level(), tighten);
            // The tightened level is held to the solution limit once more, as it has changed since
            // the last report.
            if (!tightened.tight || tightened.after.solutions > knobs.maxSolutions) {
                return std::nullopt;
            }
            return kept(std::move(tightened.level), std::move(tightened.after));
        }
        // With shortcuts left, the solution of fewest pieces is blocked first; when only the
        // number of solutions is too high, the longest one is. The second call runs if the first
        // finds no cell, so a round adds one stone, and at most 60 are added in all. When neither
        // can be blocked the seed is given up.
        if (round >= kMaxBlocks || !(builder.Block(tight ? report.longest : report.fewest) ||
                                     builder.Block(tight ? report.fewest : report.longest))) {
            return std::nullopt;
        }
    }
}

// Stops at count levels or after maxSeeds seeds, whichever comes first, so the result may be
// shorter than asked for. From seed 7 with 100 seeds it tries 7 to 106. Each level carries its
// seed, so it can be made again with the same knobs.
std::vector<GeneratedLevel> GenerateLevels(const GeneratorKnobs& knobs, std::uint32_t firstSeed,
                                           std::int32_t count, std::int32_t maxSeeds) {
    std::vector<GeneratedLevel> kept;
    for (std::int32_t k = 0; k < maxSeeds && static_cast<std::int32_t>(kept.size()) < count; ++k) {
        if (auto level = GenerateLevel(knobs, firstSeed + static_cast<std::uint32_t>(k))) {
            kept.push_back(std::move(*level));
        }
    }
    return kept;
}

}  // namespace tools
