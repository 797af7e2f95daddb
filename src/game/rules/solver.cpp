#include "game/rules/solver.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace game::rules {
namespace {

// The kinds' codes, 1 up to this; a state counts the pieces left in 8 bits a kind.
constexpr auto kPieceCodes = static_cast<std::int32_t>(kTubeTypeCodes);
static_assert(kTubeTypeCodes <= 8, "a state's 64-bit count holds 8 bits for each kind");

// Inside Search the nested struct Step hides the free function of that name, so the free one is
// reached through here.
Vector2Int UnitStep(Direction d) {
    return Step(d);
}
int Code(Direction d) {
    return static_cast<int>(d);
}

// A total that reaches the cap stays there, so a count equal to the cap means that many or more.
// The cap must leave room in 64 bits for the sum, and for the product below.
std::uint64_t AddCapped(std::uint64_t a, std::uint64_t b, std::uint64_t cap) {
    return std::min(cap, a + b);
}
std::uint64_t MulCapped(std::uint64_t a, std::uint64_t m, std::uint64_t cap) {
    return std::min(cap, a * m);
}

// One way of laying a kind so that one of its ends stands in the reached cell, facing back:
// all turns and origins that give the same cells and ends form one layout.
struct Layout {
    TubeType type = TubeType::LINE1;
    std::int32_t code = 1;
    std::int32_t length = 1;
    std::vector<Vector2Int> cells;                              // relative to the reached cell
    End exit;                                                   // relative to the reached cell
    std::vector<std::pair<std::int32_t, Vector2Int>> variants;  // (rotate, origin offset)
    // The track through each cell in travel order: the cell (relative to the reached one),
    // the side the route comes in by and the side it leaves by.
    struct Track {
        Vector2Int cell;
        Direction in = Direction::LEFT;
        Direction out = Direction::LEFT;
    };
    std::vector<Track> track;
};

// The track a layout lays, from the cell reached onwards.
std::vector<Layout::Track> TrackOf(const Layout& layout, Direction in) {
    std::vector<Vector2Int> cells = layout.cells;
    std::sort(cells.begin(), cells.end(), [](Vector2Int a, Vector2Int b) {
        return std::abs(a.x) + std::abs(a.y) < std::abs(b.x) + std::abs(b.y);
    });
    std::vector<Layout::Track> track;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const bool last = k + 1 == cells.size();
        track.push_back({cells[k], in, last ? layout.exit.direction : Opposite(in)});
    }
    return track;
}

// Railways are told apart by a hash of the track cell by cell, built from the finish
// backwards, so that one railway laid with other pieces gets the same hash.
constexpr std::uint64_t kEndOfRailway = 0x6A09E667F3BCC908ull;

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t WithTrack(std::uint64_t rest, const Layout& layout, Vector2Int reached) {
    for (std::size_t k = layout.track.size(); k-- > 0;) {
        const Layout::Track& t = layout.track[k];
        const auto token = static_cast<std::uint64_t>(CellIndex(Add(reached, t.cell)) * 16 +
                                                      Code(t.in) * 4 + Code(t.out));
        rest = rest * 0xD1B54A32D192ED03ull + Mix(token);
    }
    return rest;
}

std::array<std::vector<Layout>, 4> LayoutsByFacing() {
    std::array<std::vector<Layout>, 4> out;
    for (int facing = 0; facing < 4; ++facing) {
        std::map<std::tuple<int, std::vector<std::pair<int, int>>, int, int, int>, std::size_t>
            index;
        for (std::int32_t code = 1; code < kPieceCodes; ++code) {
            const auto type = static_cast<TubeType>(code);
            for (std::int32_t r = 0; r < 4; ++r) {
                const Shape& shape = PieceShape(type, r);
                const auto ends = shape.Ends();
                for (std::size_t i = 0; i < ends.size(); ++i) {
                    const End& in = ends[i];
                    if (Code(in.direction) != facing) {
                        continue;
                    }
                    const Vector2Int origin{-in.cell.x, -in.cell.y};
                    const End& other = ends[1 - i];
                    Layout layout;
                    layout.type = type;
                    layout.code = code;
                    layout.length = TubeTypeExtension::GetLenght(type);
                    std::vector<std::pair<int, int>> key;
                    for (const Vector2Int c : shape.Cells()) {
                        layout.cells.push_back(Add(c, origin));
                        key.emplace_back(c.x + origin.x, c.y + origin.y);
                    }
                    std::sort(key.begin(), key.end());
                    layout.exit = {Add(other.cell, origin), other.direction};
                    const auto id = std::tuple(code, key, layout.exit.cell.x, layout.exit.cell.y,
                                               Code(layout.exit.direction));
                    const auto found = index.find(id);
                    if (found != index.end()) {
                        out[facing][found->second].variants.emplace_back(r, origin);
                        continue;
                    }
                    layout.variants.emplace_back(r, origin);
                    layout.track = TrackOf(layout, in.direction);
                    index.emplace(id, out[facing].size());
                    out[facing].push_back(std::move(layout));
                }
            }
        }
    }
    return out;
}

// All that the rest of the route depends on, and so the key of the memo: two ways to the same
// State have the same continuations. The order in which pieces were laid is left out.
struct State {
    std::uint64_t used0 = 0;    // cells 0..63 taken by laid pieces
    std::uint64_t used1 = 0;    // cells 64..107
    // Kind 1 starts at bit 8 and kind 6 ends at bit 55.
    std::uint64_t counts = 0;   // pieces left, 8 bits per kind
    std::uint64_t statics = 0;  // level pieces the route passed
    // Example: cell 10, direction code 3, from a portal gives 80 + 6 + 1 = 87, and shifting and
    // masking 87 gives back 10, 3 and 1. The portal flag belongs to the key because such an end
    // may not enter another portal.
    std::uint32_t end = 0;      // route end: cell * 8 + direction * 2 + (a portal's end)

    bool operator==(const State&) const = default;

    bool Used(int cell) const {
        return cell < 64 ? (used0 >> cell) & 1u : (used1 >> (cell - 64)) & 1u;
    }
    void Take(int cell) {
        if (cell < 64) {
            used0 |= std::uint64_t{1} << cell;
        } else {
            used1 |= std::uint64_t{1} << (cell - 64);
        }
    }
    int Count(int code) const { return static_cast<int>((counts >> (8 * code)) & 0xffu); }
    // Only for a kind with a piece left; at zero the subtraction would borrow from the
    // neighbouring kinds.
    void Spend(int code) { counts -= std::uint64_t{1} << (8 * code); }
    int EndCell() const { return static_cast<int>(end >> 3); }
    Direction EndDirection() const { return static_cast<Direction>((end >> 1) & 3u); }
    bool PortalEnd() const { return (end & 1u) != 0; }
    void SetEnd(const End& e, bool portal) {
        end = static_cast<std::uint32_t>(CellIndex(e.cell) * 8 + Code(e.direction) * 2 +
                                         (portal ? 1 : 0));
    }
};

// Equality decides what counts as the same state, so a collision costs time but never mixes up two
// entries.
struct StateHash {
    std::size_t operator()(const State& s) const {
        std::uint64_t h = s.used0 * 0x9E3779B97F4A7C15ull;
        h ^= (s.used1 + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2));
        h ^= (s.counts * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2));
        h ^= (s.statics * 0x165667B19E3779F9ull + (h << 6) + (h >> 2));
        h ^= (static_cast<std::uint64_t>(s.end) * 0x27D4EB2F165667C5ull + (h << 6) + (h >> 2));
        return static_cast<std::size_t>(h ^ (h >> 31));
    }
};

// Choices from 0 up are indices into the layouts for the facing, so the special cases are
// negative.
constexpr std::int16_t kNone = -1;
constexpr std::int16_t kDone = -2;  // the route is complete here
constexpr std::int16_t kPass = -3;  // the route passes a fixed object

struct Entry {
    std::uint64_t solutions = 0;
    std::uint64_t routes = 0;
    std::int16_t minPieces = -1;
    std::int16_t maxLength = -1;
    std::int16_t minChoice = kNone;
    std::int16_t maxChoice = kNone;
    // Placements a player trying moves in random order makes from here: with solutions the
    // expected number until solved, without them all it takes to find there is none (0
    // when that is plain at once).
    double effort = 0;
};

// Memory for the search's memo, handed out from large blocks and given back all at once: a
// search of a hundred thousand states frees its memo in a few block frees, not one free a
// state (in the browser the search ends inside a frame, and a free a state cost that frame
// some 15 ms). What a grown table gives back (its old buckets) is freed at once.
class Arena {
  public:
    static constexpr std::size_t kBlock = std::size_t{1} << 20;

    void* Take(std::size_t bytes, std::size_t align) {
        if (bytes > kBlock / 4) {
            large_.push_back(std::make_unique<std::byte[]>(bytes));
            return large_.back().get();
        }
        std::size_t at = (used_ + align - 1) & ~(align - 1);
        if (blocks_.empty() || at + bytes > kBlock) {
            blocks_.push_back(std::make_unique<std::byte[]>(kBlock));
            at = 0;
        }
        used_ = at + bytes;
        return blocks_.back().get() + at;
    }
    void Give(void* p, std::size_t bytes) {
        if (bytes <= kBlock / 4) {
            return;  // with its block
        }
        const auto it = std::find_if(large_.begin(), large_.end(),
                                     [p](const auto& block) { return block.get() == p; });
        if (it != large_.end()) {
            large_.erase(it);
        }
    }

  private:
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::vector<std::unique_ptr<std::byte[]>> large_;
    std::size_t used_ = 0;
};

template <class T>
struct ArenaAllocator {
    using value_type = T;
    explicit ArenaAllocator(Arena& a) : arena(&a) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) : arena(other.arena) {}  // NOLINT: rebinding
    T* allocate(std::size_t n) { return static_cast<T*>(arena->Take(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, std::size_t n) { arena->Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const {
        return arena == other.arena;
    }
    Arena* arena;
};

// A set of the board's cells, one bit a cell (cells 0..63, then 64..107).
struct CellSet {
    std::uint64_t lo = 0;
    std::uint64_t hi = 0;

    static constexpr std::uint64_t kHiCells = (std::uint64_t{1} << (kCells - 64)) - 1;
    static_assert(kCells > 64 && kCells <= 128, "the board's cells fit two words");

    constexpr bool Has(int cell) const {
        return cell < 64 ? (lo >> cell) & 1u : (hi >> (cell - 64)) & 1u;
    }
    constexpr void Set(int cell) {
        if (cell < 64) {
            lo |= std::uint64_t{1} << cell;
        } else {
            hi |= std::uint64_t{1} << (cell - 64);
        }
    }
    constexpr bool Empty() const { return (lo | hi) == 0; }
    constexpr CellSet And(const CellSet& o) const { return {lo & o.lo, hi & o.hi}; }
    constexpr CellSet Or(const CellSet& o) const { return {lo | o.lo, hi | o.hi}; }
    constexpr CellSet Up(int k) const {
        return {lo << k, ((hi << k) | (lo >> (64 - k))) & kHiCells};
    }
    constexpr CellSet Down(int k) const { return {(lo >> k) | (hi << (64 - k)), hi >> k}; }
};

// The cells off the first column, or off the last.
constexpr CellSet OffColumn(int x) {
    CellSet out;
    for (int cell = 0; cell < kCells; ++cell) {
        if (CellAt(cell).x != x) {
            out.Set(cell);
        }
    }
    return out;
}
constexpr CellSet kOffFirstColumn = OffColumn(0);
constexpr CellSet kOffLastColumn = OffColumn(kColumns - 1);

// Every cell one step from one of these, on the board.
constexpr CellSet Neighbours(const CellSet& c) {
    return c.And(kOffLastColumn)
        .Up(1)
        .Or(c.And(kOffFirstColumn).Down(1))
        .Or(c.Up(kColumns))
        .Or(c.Down(kColumns));
}

class Search {
  public:
    Search(const LevelBoard& board, const SolverOptions& options)
        : board_(board), options_(options), layouts_(LayoutsByFacing()) {
        // The table never grows on the way for a search on a small budget (growing it costs
        // a few milliseconds at a hundred thousand states).
        memo_.reserve(std::min<std::size_t>(options.maxStates, kReservedStates));
        for (std::int32_t code = 1; code < kPieceCodes; ++code) {
            cellsOf_[code] = PieceCellCount(static_cast<TubeType>(code));
        }
        portalEntry_.fill(-1);
        staticEntry_.fill(-1);
        finishEntry_.fill(false);
        for (std::size_t p = board.portals.size(); p-- > 0;) {
            if (const auto& track = board.portals[p].track; track && OnBoard(track->cell)) {
                portalEntry_[Slot(*track)] = static_cast<int>(p);
            }
        }
        for (std::size_t k = board.levelPieces.size(); k-- > 0;) {
            const FixedPiece& piece = board.levelPieces[k];
            if (piece.projection == TubeProjectionType::DECORATE) {
                continue;
            }
            const int bit = static_cast<int>(statics_.size());
            statics_.push_back(&piece);
            allStatics_ |= std::uint64_t{1} << bit;
            for (std::size_t e = 0; e < piece.ends.size(); ++e) {
                if (OnBoard(piece.ends[e].cell)) {
                    staticEntry_[Slot(piece.ends[e])] = bit * 2 + static_cast<int>(e);
                }
            }
        }
        for (const End& e : board.finish) {
            if (OnBoard(e.cell)) {
                finishEntry_[Slot(e)] = true;
            }
        }
        for (const PieceKind& kind : kPieceKinds) {
            onWater_[static_cast<std::size_t>(kind.type)] = kind.onWater;
        }
        for (int cell = 0; cell < kCells; ++cell) {
            if (board.ground[cell] == Ground::Free) {
                free_.Set(cell);
                freeOrRiver_.Set(cell);
            } else if (board.ground[cell] == Ground::River) {
                freeOrRiver_.Set(cell);
            }
            for (int facing = 0; facing < 4; ++facing) {
                const int slot = cell * 4 + facing;
                const Vector2Int from = Add(CellAt(cell), UnitStep(static_cast<Direction>(facing)));
                if (OnBoard(from) &&
                    (finishEntry_[slot] || portalEntry_[slot] >= 0 || staticEntry_[slot] >= 0)) {
                    doorways_.push_back({CellIndex(from), cell, slot});
                }
            }
        }
        portalsSeen_.assign((board.portals.size() + 63) / 64 + 1, 0);
        if (!board.portals.empty()) {
            exitOf_.assign(board.portals.size(), -1);
            for (std::size_t e = 0; e < board.portals.size(); ++e) {
                for (std::size_t q = 0; q < board.portals.size(); ++q) {
                    if (q != e) {
                        exitOf_[e] = static_cast<int>(q);
                        break;
                    }
                }
            }
        }
    }

    SolveReport Run() {
        Advance(nullptr);
        return std::move(report_);
    }

    // Searches on from where the last call stopped, until the report is ready (true), or
    // until pause, asked now and then, says to stop for now (false). What a stopped search
    // found stays remembered: every state it finished is exact, so going on repeats nothing
    // but the way down to where it stopped.
    bool Advance(const std::function<bool()>* pause) {
        if (done_) {
            return true;
        }
        SolveReport& report = report_;
        if (!started_) {
            started_ = true;
            report.inventoryPieces = board_.InventorySize();
            report.inventoryLength = board_.InventoryLength();
            if (!board_.problem.empty()) {
                report.problem = board_.problem;
                done_ = true;
                return true;
            }
            if (statics_.size() > 64) {
                report.problem = "more than 64 level pieces";
                done_ = true;
                return true;
            }
            if (!board_.levelPiecesAcceptable) {
                report.complete = true;
                done_ = true;
                return true;
            }
            for (std::int32_t code = 1; code < kPieceCodes; ++code) {
                root_.counts |= static_cast<std::uint64_t>(std::min(board_.inventory[code], 255))
                                << (8 * code);
            }
            root_.SetEnd(*board_.start, false);
        }
        pause_ = pause;
        paused_ = false;
        exhausted_ = false;
        const Entry top = Visit(root_);
        pause_ = nullptr;
        if (paused_) {
            return false;
        }
        done_ = true;
        const State root = root_;
        report.complete = !exhausted_;
        report.cancelled = cancelled_;
        report.states = memo_.size();
        report.solvable = top.solutions > 0;
        report.placements = top.effort;
        report.solutions = top.solutions;
        report.routes = top.routes;
        report.minPieces = top.minPieces;
        report.maxLength = top.maxLength;
        if (report.solvable) {
            report.fewest = Follow(root, true);
            report.longest = Follow(root, false);
            std::vector<Placement> path;
            ListLayouts(root, path, report.layouts);
            report.decisions = Decisions(root);
            if (options_.railways > 0) {
                report.railways = RailwaysFrom(root).size();
                report.railwaysComplete = railwaysComplete_ && report.complete;
            }
        }
        return true;
    }

    const SolveReport& Report() const { return report_; }

  private:
    static constexpr std::size_t kReservedStates = 200'000;
    enum class Kind { Fail, Done, Pass, Lay };
    struct Step {
        Kind kind = Kind::Fail;
        State next;        // for Pass
        int reached = -1;  // for Lay: the cell a piece must take
        int facing = 0;
    };

    static int Slot(const End& e) { return CellIndex(e.cell) * 4 + Code(e.direction); }

    // Looks across the side of the route's end and names the one thing that can happen there, in
    // the flood's order of preference: portal, level piece, finish, then a cell for a new piece.
    // It changes nothing, so Visit, Follow and ListLayouts can each ask again and get the same
    // step.
    Step Examine(const State& s) const {
        const End end{CellAt(s.EndCell()), s.EndDirection()};
        const Vector2Int y = Add(end.cell, UnitStep(end.direction));
        if (!OnBoard(y)) {
            return {};
        }
        const Direction facing = Opposite(end.direction);
        const int slot = CellIndex(y) * 4 + Code(facing);
        if (!s.PortalEnd() && portalEntry_[slot] >= 0) {
            const int entered = portalEntry_[slot];
            const int exit = exitOf_[entered];
            if (exit < 0) {
                return {};  // a portal without a partner leads nowhere
            }
            const FixedPortal& q = board_.portals[exit];
            if (!q.link || !board_.portals[entered].link) {
                return {};
            }
            if (!q.track) {
                return {};  // nor does one whose partner has no track end
            }
            Step step{Kind::Pass, s, -1, 0};
            // Marks the new end as a portal's, so that the next step does not look for a portal.
            step.next.SetEnd(*q.track, true);
            return step;
        }
        if (const int entry = staticEntry_[slot]; entry >= 0) {
            const int bit = entry / 2;
            // A level piece can be passed once; meeting it again is a dead end.
            if ((s.statics >> bit) & 1u) {
                return {};
            }
            Step step{Kind::Pass, s, -1, 0};
            step.next.statics |= std::uint64_t{1} << bit;
            step.next.SetEnd(statics_[bit]->ends[1 - entry % 2], false);
            return step;
        }
        if (finishEntry_[slot]) {
            return Finished(s);
        }
        const int cell = CellIndex(y);
        // A river cell goes through here, as a bridge may still take it; Fits decides that for
        // each layout.
        if (board_.ground[cell] == Ground::Busy || s.Used(cell)) {
            return {};
        }
        return {Kind::Lay, s, cell, Code(facing)};
    }

    // Arriving is not enough: a level piece left dry would fail the route check. Leftover
    // inventory does not matter.
    Step Finished(const State& s) const {
        return {s.statics == allStatics_ ? Kind::Done : Kind::Fail, s, -1, 0};
    }

    // The layout's cells are on the board and free to take (river only for a bridge).
    bool Fits(const State& s, const Layout& layout, Vector2Int reached) const {
        for (const Vector2Int rel : layout.cells) {
            const Vector2Int c = Add(reached, rel);
            if (!OnBoard(c)) {
                return false;
            }
            const int i = CellIndex(c);
            const Ground g = board_.ground[i];
            if (s.Used(i) || g == Ground::Busy ||
                (g == Ground::River && !LiesOnWater(layout.type))) {
                return false;
            }
        }
        return true;
    }

    // The caller has already checked Fits and the count, which Take and Spend rely on.
    State Child(const State& s, const Layout& layout, Vector2Int reached) const {
        State next = s;
        for (const Vector2Int rel : layout.cells) {
            next.Take(CellIndex(Add(reached, rel)));
        }
        next.Spend(layout.code);
        next.SetEnd({Add(reached, layout.exit.cell), layout.exit.direction}, false);
        return next;
    }

    bool Passable(const State& s, int cell, bool bridges) const {
        const Ground g = board_.ground[cell];
        return !s.Used(cell) && (g == Ground::Free || (g == Ground::River && bridges));
    }

    // A relaxed flood from the reached cell: true when the finish and every level piece not
    // yet passed can still be reached, the finish within the cells the pieces left cover.
    // The flood goes a ring of equal distance at a time over the board's cells as bits; a
    // step into a cell that is not open ground may enter the finish, a portal or a level
    // piece, whose far end floods on at the same distance.
    bool StillPossible(const State& s, int reached) {
        int capacity = 0;
        bool bridges = false;
        for (std::int32_t code = 1; code < kPieceCodes; ++code) {
            const int left = s.Count(code);
            capacity += left * cellsOf_[code];
            bridges = bridges || (left > 0 && onWater_[code]);
        }
        CellSet open = bridges ? freeOrRiver_ : free_;
        open.lo &= ~s.used0;
        open.hi &= ~s.used1;
        std::fill(portalsSeen_.begin(), portalsSeen_.end(), 0);
        Flood flood{
            s, open, {}, {}, s.statics, std::numeric_limits<int>::max(), portalsSeen_.data(), {}};
        CellSet ring;
        ring.Set(reached);
        flood.seen = ring;
        for (int covered = 1; !ring.Empty(); ++covered) {
            if (covered > capacity && flood.best > capacity) {
                return false;  // every later step into the finish comes farther still
            }
            CellSet next = Neighbours(ring);
            next.lo &= open.lo & ~flood.seen.lo;
            next.hi &= open.hi & ~flood.seen.hi;
            flood.seen.lo |= next.lo;
            flood.seen.hi |= next.hi;
            flood.next = next;
            for (const Doorway& door : doorways_) {
                if (ring.Has(door.from) && !open.Has(door.to)) {
                    Enter(flood, door.slot, covered);
                }
            }
            if (flood.best <= capacity && flood.staticsReached == allStatics_) {
                return true;
            }
            ring = flood.next;
        }
        return flood.best <= capacity && flood.staticsReached == allStatics_;
    }

    // The flood's state for one cut: what is open, seen, on the next ring, and what it found.
    struct Flood {
        const State& s;
        CellSet open;
        CellSet seen;
        CellSet next;
        std::uint64_t staticsReached = 0;
        int best = 0;
        std::uint64_t* portalsSeen = nullptr;
        std::array<std::uint64_t, 2> staticEndsSeen{};
    };

    // A step out of an end: onto open ground (the next ring) or into whatever waits there.
    void Arrive(Flood& flood, const End& from, int covered) const {
        const Vector2Int w = Add(from.cell, UnitStep(from.direction));
        if (!OnBoard(w)) {
            return;
        }
        const int cell = CellIndex(w);
        if (flood.open.Has(cell)) {
            if (!flood.seen.Has(cell)) {
                flood.seen.Set(cell);
                flood.next.Set(cell);
            }
            return;
        }
        Enter(flood, cell * 4 + Code(Opposite(from.direction)), covered);
    }

    void Enter(Flood& flood, int slot, int covered) const {
        if (finishEntry_[slot]) {
            flood.best = std::min(flood.best, covered);
        }
        if (const int p = portalEntry_[slot];
            p >= 0 && !((flood.portalsSeen[p / 64] >> (p % 64)) & 1u)) {
            flood.portalsSeen[p / 64] |= std::uint64_t{1} << (p % 64);
            const int exit = exitOf_[p];
            // A portal without a partner (or one without a track end) leads nowhere.
            if (exit >= 0 && board_.portals[exit].track) {
                Arrive(flood, *board_.portals[exit].track, covered);
            }
        }
        if (const int entry = staticEntry_[slot]; entry >= 0) {
            const int bit = entry / 2;
            std::uint64_t& ends = flood.staticEndsSeen[entry % 2];
            if (!((flood.s.statics >> bit) & 1u) && !((ends >> bit) & 1u)) {
                ends |= std::uint64_t{1} << bit;
                flood.staticsReached |= std::uint64_t{1} << bit;
                Arrive(flood, statics_[bit]->ends[1 - entry % 2], covered);
            }
        }
    }

    Entry Visit(const State& s) {
        if (const auto found = memo_.find(s); found != memo_.end()) {
            return found->second;
        }
        Entry entry;
        const Step step = Examine(s);
        switch (step.kind) {
            case Kind::Fail:
                break;
            case Kind::Done:
                entry = {1, 1, 0, 0, kDone, kDone, 0};
                break;
            case Kind::Pass: {
                entry = Visit(step.next);
                if (entry.solutions > 0) {
                    entry.minChoice = kPass;
                    entry.maxChoice = kPass;
                }
                break;
            }
            case Kind::Lay:
                entry = Lay(s, step);
                break;
        }
        if (options_.cancel && (memo_.size() & 0xfffu) == 0 && options_.cancel()) {
            cancelled_ = true;
            exhausted_ = true;
        } else if (pause_ != nullptr && !exhausted_ && (++visits_ & 0xffu) == 0 && (*pause_)()) {
            paused_ = true;  // not remembered: this state is searched again on going on
            exhausted_ = true;
        }
        if (exhausted_ || memo_.size() >= options_.maxStates) {
            exhausted_ = true;
        } else {
            memo_.emplace(s, entry);
        }
        return entry;
    }

    Entry Lay(const State& s, const Step& step) {
        Entry entry;
        if (exhausted_ || !StillPossible(s, step.reached)) {
            return entry;
        }
        const Vector2Int reached = CellAt(step.reached);
        const std::vector<Layout>& layouts = layouts_[step.facing];
        // A wrong piece costs laying it, what it takes to see it leads nowhere and lifting
        // it; a right one laying it and solving on. In random order each wrong piece comes
        // before the first right one with chance 1 / (right + 1).
        double wrongEffort = 0;
        double rightEffort = 0;
        int right = 0;
        for (std::size_t k = 0; k < layouts.size(); ++k) {
            const Layout& layout = layouts[k];
            if (s.Count(layout.code) == 0 || !Fits(s, layout, reached)) {
                continue;
            }
            const Entry child = Visit(Child(s, layout, reached));
            if (child.solutions == 0) {
                wrongEffort += 2 + child.effort;
                continue;
            }
            rightEffort += 1 + child.effort;
            ++right;
            entry.solutions = AddCapped(
                entry.solutions, MulCapped(child.solutions, layout.variants.size(), options_.cap),
                options_.cap);
            entry.routes = AddCapped(entry.routes, child.routes, options_.cap);
            const auto pieces = static_cast<std::int16_t>(child.minPieces + 1);
            if (entry.minPieces < 0 || pieces < entry.minPieces) {
                entry.minPieces = pieces;
                entry.minChoice = static_cast<std::int16_t>(k);
            }
            const auto length = static_cast<std::int16_t>(child.maxLength + layout.length);
            if (length > entry.maxLength) {
                entry.maxLength = length;
                entry.maxChoice = static_cast<std::int16_t>(k);
            }
        }
        entry.effort = right == 0 ? wrongEffort : wrongEffort / (right + 1) + rightEffort / right;
        return entry;
    }

    // The real decisions along the longest solution: places where a wrong piece fits and
    // is not refuted at once.
    int Decisions(State s) const {
        int decisions = 0;
        while (true) {
            const auto found = memo_.find(s);
            if (found == memo_.end()) {
                return decisions;
            }
            const std::int16_t choice = found->second.maxChoice;
            if (choice == kDone || choice == kNone) {
                return decisions;
            }
            const Step step = Examine(s);
            if (choice == kPass) {
                s = step.next;
                continue;
            }
            const Vector2Int reached = CellAt(step.reached);
            const std::vector<Layout>& layouts = layouts_[step.facing];
            for (const Layout& layout : layouts) {
                if (s.Count(layout.code) == 0 || !Fits(s, layout, reached)) {
                    continue;
                }
                const auto child = memo_.find(Child(s, layout, reached));
                if (child != memo_.end() && child->second.solutions == 0 &&
                    child->second.effort > 0) {
                    ++decisions;
                    break;
                }
            }
            s = Child(s, layouts[static_cast<std::size_t>(choice)], reached);
        }
    }

    // The hashes of the distinct railways from a state to the finish, sorted, at most
    // SolverOptions::railways of them. A count cut at the cap stays exact up to the cap: a
    // set is only cut when it alone holds that many.
    const std::vector<std::uint64_t>& RailwaysFrom(const State& s) {
        if (const auto found = railways_.find(s); found != railways_.end()) {
            return found->second;
        }
        std::vector<std::uint64_t> out;
        const auto found = memo_.find(s);
        if (found != memo_.end() && found->second.solutions > 0 && !railwayBudgetSpent_) {
            const Step step = Examine(s);
            if (step.kind == Kind::Done) {
                out.push_back(kEndOfRailway);
            } else if (step.kind == Kind::Pass) {
                out = RailwaysFrom(step.next);
            } else if (step.kind == Kind::Lay) {
                const Vector2Int reached = CellAt(step.reached);
                for (const Layout& layout : layouts_[step.facing]) {
                    if (s.Count(layout.code) == 0 || !Fits(s, layout, reached)) {
                        continue;
                    }
                    for (const std::uint64_t rest : RailwaysFrom(Child(s, layout, reached))) {
                        out.push_back(WithTrack(rest, layout, reached));
                    }
                }
                std::sort(out.begin(), out.end());
                out.erase(std::unique(out.begin(), out.end()), out.end());
            }
            if (out.size() > options_.railways) {
                out.resize(options_.railways);
                railwaysComplete_ = false;
            }
            railwayHashes_ += out.size();
            // Loose boards can hold railways beyond counting; the count stops short then.
            if (railwayHashes_ > kRailwayBudget) {
                railwayBudgetSpent_ = true;
                railwaysComplete_ = false;
            }
        }
        return railways_.emplace(s, std::move(out)).first->second;
    }

    // The placements of the best solution, walking the remembered choices from the root.
    std::vector<Placement> Follow(State s, bool fewest) const {
        std::vector<Placement> out;
        while (true) {
            const auto found = memo_.find(s);
            if (found == memo_.end()) {
                return out;
            }
            const std::int16_t choice = fewest ? found->second.minChoice : found->second.maxChoice;
            if (choice == kDone || choice == kNone) {
                return out;
            }
            const Step step = Examine(s);
            if (choice == kPass) {
                s = step.next;
                continue;
            }
            const Layout& layout = layouts_[step.facing][static_cast<std::size_t>(choice)];
            const Vector2Int reached = CellAt(step.reached);
            // Any variant would give the same cells and ends; the first has the lowest rotation.
            const auto& [rotate, origin] = layout.variants.front();
            out.push_back({layout.type, Add(reached, origin), rotate});
            s = Child(s, layout, reached);
        }
    }

    // Distinct layouts, in route order, up to the number asked for: every remembered choice
    // that leads to a solution, from the root.
    void ListLayouts(const State& s, std::vector<Placement>& path,
                     std::vector<std::vector<Placement>>& out) const {
        if (out.size() >= options_.layouts) {
            return;
        }
        const auto found = memo_.find(s);
        // Branches without a solution are dropped here, so each path followed further ends in at
        // least one layout.
        if (found == memo_.end() || found->second.solutions == 0) {
            return;
        }
        const Step step = Examine(s);
        switch (step.kind) {
            case Kind::Fail:
                return;
            case Kind::Done:
                out.push_back(path);
                return;
            case Kind::Pass:
                ListLayouts(step.next, path, out);
                return;
            case Kind::Lay:
                break;
        }
        const Vector2Int reached = CellAt(step.reached);
        for (const Layout& layout : layouts_[step.facing]) {
            if (s.Count(layout.code) == 0 || !Fits(s, layout, reached)) {
                continue;
            }
            const auto& [rotate, origin] = layout.variants.front();
            // The path is shared by the whole recursion, so each piece is taken off again before
            // the next layout is tried.
            path.push_back({layout.type, Add(reached, origin), rotate});
            ListLayouts(Child(s, layout, reached), path, out);
            path.pop_back();
            if (out.size() >= options_.layouts) {
                return;
            }
        }
    }

    const LevelBoard& board_;
    const SolverOptions& options_;
    const std::array<std::vector<Layout>, 4> layouts_;
    std::array<int, kTubeTypeCodes> cellsOf_{};
    std::array<int, kCells * 4> portalEntry_{};
    std::array<int, kCells * 4> staticEntry_{};
    std::array<bool, kCells * 4> finishEntry_{};
    std::vector<int> exitOf_;
    std::vector<const FixedPiece*> statics_;
    std::uint64_t allStatics_ = 0;
    Arena arena_;  // before the memo, which lives in it
    std::unordered_map<State, Entry, StateHash, std::equal_to<State>,
                       ArenaAllocator<std::pair<const State, Entry>>>
        memo_{0, StateHash{}, std::equal_to<State>{},
              ArenaAllocator<std::pair<const State, Entry>>(arena_)};
    bool exhausted_ = false;
    bool cancelled_ = false;
    // A search run a slice at a time (Advance).
    State root_;
    SolveReport report_;
    bool started_ = false;
    bool done_ = false;
    const std::function<bool()>* pause_ = nullptr;
    bool paused_ = false;
    std::uint32_t visits_ = 0;

    static constexpr std::size_t kRailwayBudget = 4'000'000;
    std::unordered_map<State, std::vector<std::uint64_t>, StateHash> railways_;
    std::size_t railwayHashes_ = 0;
    bool railwayBudgetSpent_ = false;
    bool railwaysComplete_ = true;

    // The flood's tables: open ground with and without bridges, the kinds that lie on
    // water, and every step from a cell into one that holds a way on.
    CellSet free_;
    CellSet freeOrRiver_;
    std::array<bool, kTubeTypeCodes> onWater_{};
    struct Doorway {
        int from = 0;
        int to = 0;
        int slot = 0;
    };
    std::vector<Doorway> doorways_;
    std::vector<std::uint64_t> portalsSeen_;
};

}  // namespace

// Each call has a Search of its own, so nothing remembered for one board can reach another.
SolveReport Solve(const LevelBoard& board, const SolverOptions& options) {
    Search search(board, options);
    return search.Run();
}

struct ResumableSolve::Parts {
    Parts(LevelBoard b, SolverOptions o)
        : board(std::move(b)), options(std::move(o)), search(board, options) {}
    const LevelBoard board;
    const SolverOptions options;
    Search search;
};

ResumableSolve::ResumableSolve(LevelBoard board, SolverOptions options)
    : parts_(std::make_unique<Parts>(std::move(board), std::move(options))) {}

ResumableSolve::~ResumableSolve() = default;
ResumableSolve::ResumableSolve(ResumableSolve&&) noexcept = default;
ResumableSolve& ResumableSolve::operator=(ResumableSolve&&) noexcept = default;

bool ResumableSolve::Run(const std::function<bool()>& pause) {
    return parts_->search.Advance(pause ? &pause : nullptr);
}

const SolveReport& ResumableSolve::Report() const {
    return parts_->search.Report();
}

// The temporary board lives until the inner call has returned, which is as long as the search
// refers to it.
SolveReport Solve(const TubeLevel& level, const SolverOptions& options) {
    return Solve(LevelBoard::FromLevel(level), options);
}

}  // namespace game::rules
