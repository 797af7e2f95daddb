/*
 * Answers whether the player's laid pieces can stay where they lie, and if not, which to lift. The
 * check first turns the laid pieces into level pieces the route must pass and searches that board
 * with the inventory left over. If that fails for certain and a lift is wanted, it searches the
 * starting board for solutions and compares each with what is laid. SolvableCheck steps through
 * these phases and may stop inside either search; CheckSolvable runs it to the end. QuestionOf and
 * LaidOf prepare the board and the pieces from a level in play.
 */
#include "game/rules/solvable.hpp"

#include <algorithm>
#include <utility>

#include "game/rules/solver.hpp"

namespace game::rules {
namespace {

// Compares what two placements cover, not their numbers. A straight two cells long at (3, 5) with
// rotate 0 covers (3, 5) and (4, 5), and so does one at (4, 5) with rotate 2.
bool SameLie(const Placement& a, const Placement& b) {
    if (a.type != b.type) {
        return false;
    }
    // Turns that give the same cells and ends lie the same (a straight turned half round).
    const PlacedShape pa = Place(PieceShape(a.type, a.rotate), a.cell);
    const PlacedShape pb = Place(PieceShape(b.type, b.rotate), b.cell);
    const auto cellsA = pa.Cells();
    const auto cellsB = pb.Cells();
    const auto endsA = pa.Ends();
    const auto endsB = pb.Ends();
    // With equal sizes and no cell or end repeated within a shape, finding each of a's in b is
    // enough to show the sets equal.
    return cellsA.size() == cellsB.size() && endsA.size() == endsB.size() &&
           std::all_of(cellsA.begin(), cellsA.end(),
                       [&](Vector2Int c) {
                           return std::find(cellsB.begin(), cellsB.end(), c) != cellsB.end();
                       }) &&
           std::all_of(endsA.begin(), endsA.end(), [&](const End& e) {
               return std::find(endsB.begin(), endsB.end(), e) != endsB.end();
           });
}

// Lays a player's piece as a level piece the route must pass, as the game would set it:
// false when the game would refuse it there (it then lies wrongly and blocks every route).
bool LayAsFixed(LevelBoard& board, const Placement& piece) {
    // All tests come before the first change, so a refused piece leaves the board and its
    // inventory as they were.
    const PlacedShape placed = Place(PieceShape(piece.type, piece.rotate), piece.cell);
    bool river = false;
    for (const Vector2Int c : placed.Cells()) {
        // OnBoard must be asked first, as CellIndex is only meaningful for a cell on the board.
        if (!OnBoard(c) || board.ground[CellIndex(c)] == Ground::Busy) {
            return false;
        }
        river = river || board.ground[CellIndex(c)] == Ground::River;
    }
    if (river && !LiesOnWater(piece.type)) {
        return false;
    }
    auto& left = board.inventory[static_cast<std::size_t>(piece.type)];
    if (left <= 0) {
        return false;  // more of the kind than the level gives: no level of the game
    }
    --left;
    // Taking the cells makes a later laid piece that overlaps this one be refused, and keeps the
    // search from laying over it.
    for (const Vector2Int c : placed.Cells()) {
        board.ground[CellIndex(c)] = Ground::Busy;
    }
    // STATIC and not DECORATE: the solver skips decorative pieces, while it accepts the finish
    // only once the route has passed all the others.
    board.levelPieces.push_back(FixedPiece{piece.type,
                                           TubeProjectionType::STATIC,
                                           {placed.Cells().begin(), placed.Cells().end()},
                                           {placed.Ends().begin(), placed.Ends().end()}});
    return true;
}

// One solution settles the question, so counting is capped at 1 and railways are not counted. With
// a limit of 150000 and 120000 states used, 30000 remain; a spent budget still gives 1 and not a
// wrapped-around huge number.
SolverOptions Budget(const SolvableOptions& options, std::size_t used) {
    SolverOptions solver;
    solver.cap = 1;
    solver.railways = 0;
    solver.maxStates = options.maxStates > used ? options.maxStates - used : 1;
    solver.cancel = options.cancel;
    return solver;
}

}  // namespace

SolvableCheck::SolvableCheck(LevelBoard board, std::vector<Placement> laid, SolvableOptions options)
    : board_(std::move(board)), laid_(std::move(laid)), options_(std::move(options)) {}

SolvableCheck::~SolvableCheck() = default;

// One call may run through several phases, as each block falls into the next. On a pause the phase
// and its search are kept, so the next call resumes there; a call after Done returns true at once.
bool SolvableCheck::Run(const std::function<bool()>& pause) {
    if (phase_ == Phase::Start) {
        // The solver would stop on such a board with an incomplete report, which would read as
        // CantTell; here the answer is given without a search.
        if (!board_.problem.empty()) {
            answer_.verdict = SolvableVerdict::NotThisWay;
            phase_ = Phase::Done;
            return true;
        }
        LevelBoard fromHere = board_;
        bool layable = true;
        for (const Placement& piece : laid_) {
            layable = LayAsFixed(fromHere, piece) && layable;
        }
        // A single refused piece rules out keeping them all, so the first search is skipped and
        // the whole budget goes to the lift.
        if (layable) {
            fromHere_.emplace(std::move(fromHere), Budget(options_, 0));
            phase_ = Phase::FromHere;
        } else {
            StartLift();
        }
    }
    if (phase_ == Phase::FromHere) {
        if (!fromHere_->Run(pause)) {
            return false;
        }
        const SolveReport& report = fromHere_->Report();
        // Added before StartLift, which takes the second search's budget from what this sum
        // leaves.
        answer_.states += report.states;
        if (report.solvable) {
            answer_.verdict = SolvableVerdict::Solvable;
            phase_ = Phase::Done;
        } else if (!report.complete) {
            phase_ = Phase::Done;  // CantTell
        } else {
            StartLift();
        }
        // Only now, because report refers into this search.
        fromHere_.reset();
    }
    if (phase_ == Phase::Lift) {
        if (!all_->Run(pause)) {
            return false;
        }
        FindLift(all_->Report());
        all_.reset();
        phase_ = Phase::Done;
    }
    return true;
}

// Reached only when keeping all the laid pieces is ruled out, so the verdict is settled here,
// whatever the second search finds.
void SolvableCheck::StartLift() {
    answer_.verdict = SolvableVerdict::NotThisWay;
    if (!options_.wantLift) {
        phase_ = Phase::Done;
        return;
    }
    // The fewest to lift: of the level's solutions, the one that keeps the most laid pieces.
    SolverOptions all = Budget(options_, answer_.states);
    all.cap = options_.maxLayouts;
    all.layouts = options_.maxLayouts;
    // Uses the starting board with its full inventory, not the copy with the laid pieces fixed in
    // it.
    all_.emplace(board_, all);
    phase_ = Phase::Lift;
}

void SolvableCheck::FindLift(const SolveReport& report) {
    answer_.states += report.states;
    // The lift stays empty, which tells the caller that no solution was found to compare with.
    if (report.layouts.empty()) {
        return;
    }
    // A list filled to the limit may have been cut: with a limit of 512, 511 layouts from a
    // complete search are all there are, but 512 leave it open.
    answer_.liftFewest = report.complete && report.layouts.size() < options_.maxLayouts;
    std::vector<bool> bestKept;
    std::size_t bestCount = 0;
    for (const std::vector<Placement>& layout : report.layouts) {
        std::vector<bool> kept(laid_.size(), false);
        std::vector<bool> used(layout.size(), false);
        std::size_t count = 0;
        for (std::size_t i = 0; i < laid_.size(); ++i) {
            for (std::size_t j = 0; j < layout.size(); ++j) {
                // Each piece of the layout can match one laid piece only, so two laid alike are
                // not both kept for one place. Taking the first match loses nothing, since pieces
                // that lie the same are interchangeable.
                if (!used[j] && SameLie(laid_[i], layout[j])) {
                    used[j] = kept[i] = true;
                    ++count;
                    break;
                }
            }
        }
        // The first layout is taken even when it keeps nothing, so bestKept has an entry for each
        // laid piece below. On a tie the earlier layout stays: counts of 2, 4 and 4 choose the
        // second.
        if (bestKept.empty() || count > bestCount) {
            bestKept = std::move(kept);
            bestCount = count;
        }
    }
    for (std::size_t i = 0; i < laid_.size(); ++i) {
        if (!bestKept[i]) {
            answer_.lift.push_back(i);
        }
    }
}

SolvableAnswer CheckSolvable(const LevelBoard& board, std::span<const Placement> laid,
                             const SolvableOptions& options) {
    SolvableCheck check(board, {laid.begin(), laid.end()}, options);
    check.Run();
    // Run without a pause returns only when done. Answer gives a reference into the local check,
    // so it is moved out before check goes away.
    return std::move(check.Answer());
}

// Names are appended in step with the result, so the caller's vector must start empty for names[i]
// to belong to laid[i].
std::vector<Placement> LaidOf(const Play& play, std::vector<ObjectId>* names) {
    std::vector<Placement> laid;
    for (const PlayPiece& piece : play.Pieces()) {
        if (!piece.PlayersOwn()) {
            continue;
        }
        if (!piece.Unlaid()) {
            laid.push_back({piece.type, piece.cell, piece.rotate});
            if (names != nullptr) {
                names->push_back(piece.id);
            }
        }
    }
    return laid;
}

PlayQuestion QuestionOf(const Play& play) {
    PlayQuestion question;
    question.laid = LaidOf(play, &question.pieces);
    Play start = play;
    // Walks the original while removing from the copy, so the removals cannot disturb the loop.
    // Pieces in the hand go too, though LaidOf leaves them out.
    for (const PlayPiece& piece : play.Pieces()) {
        if (piece.PlayersOwn()) {
            start.Remove(piece.id);
        }
    }
    question.board = LevelBoard::FromLevel(start.AsLevel());
    return question;
}

}  // namespace game::rules
