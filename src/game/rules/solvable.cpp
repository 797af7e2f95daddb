#include "game/rules/solvable.hpp"

#include <algorithm>

#include "game/rules/solver.hpp"

namespace game::rules {
namespace {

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
    const PlacedShape placed = Place(PieceShape(piece.type, piece.rotate), piece.cell);
    bool river = false;
    for (const Vector2Int c : placed.Cells()) {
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
    for (const Vector2Int c : placed.Cells()) {
        board.ground[CellIndex(c)] = Ground::Busy;
    }
    board.levelPieces.push_back(FixedPiece{piece.type,
                                           TubeProjectionType::STATIC,
                                           {placed.Cells().begin(), placed.Cells().end()},
                                           {placed.Ends().begin(), placed.Ends().end()}});
    return true;
}

SolverOptions Budget(const SolvableOptions& options, std::size_t used) {
    SolverOptions solver;
    solver.cap = 1;
    solver.railways = 0;
    solver.maxStates = options.maxStates > used ? options.maxStates - used : 1;
    solver.cancel = options.cancel;
    return solver;
}

}  // namespace

SolvableAnswer CheckSolvable(const LevelBoard& board, std::span<const Placement> laid,
                             const SolvableOptions& options) {
    SolvableAnswer answer;
    if (!board.problem.empty()) {
        answer.verdict = SolvableVerdict::NotThisWay;
        return answer;
    }
    LevelBoard fromHere = board;
    bool layable = true;
    for (const Placement& piece : laid) {
        layable = LayAsFixed(fromHere, piece) && layable;
    }
    if (layable) {
        const SolveReport report = Solve(fromHere, Budget(options, 0));
        answer.states += report.states;
        if (report.solvable) {
            answer.verdict = SolvableVerdict::Solvable;
            return answer;
        }
        if (!report.complete) {
            return answer;  // CantTell
        }
    }
    answer.verdict = SolvableVerdict::NotThisWay;
    if (!options.wantLift) {
        return answer;
    }
    // The fewest to lift: of the level's solutions, the one that keeps the most laid pieces.
    SolverOptions all = Budget(options, answer.states);
    all.cap = options.maxLayouts;
    all.layouts = options.maxLayouts;
    const SolveReport report = Solve(board, all);
    answer.states += report.states;
    if (report.layouts.empty()) {
        return answer;
    }
    answer.liftFewest = report.complete && report.layouts.size() < options.maxLayouts;
    std::vector<bool> bestKept;
    std::size_t bestCount = 0;
    for (const std::vector<Placement>& layout : report.layouts) {
        std::vector<bool> kept(laid.size(), false);
        std::vector<bool> used(layout.size(), false);
        std::size_t count = 0;
        for (std::size_t i = 0; i < laid.size(); ++i) {
            for (std::size_t j = 0; j < layout.size(); ++j) {
                if (!used[j] && SameLie(laid[i], layout[j])) {
                    used[j] = kept[i] = true;
                    ++count;
                    break;
                }
            }
        }
        if (bestKept.empty() || count > bestCount) {
            bestKept = std::move(kept);
            bestCount = count;
        }
    }
    for (std::size_t i = 0; i < laid.size(); ++i) {
        if (!bestKept[i]) {
            answer.lift.push_back(i);
        }
    }
    return answer;
}

std::vector<Placement> LaidOf(const Play& play, std::vector<ObjectId>* names) {
    std::vector<Placement> laid;
    for (const PlayPiece& piece : play.Pieces()) {
        if (piece.owner != PieceOwner::Track || piece.role != TubeProjectionType::SIMPLE) {
            continue;
        }
        // In the hand, or made and not yet laid (set correctly, holding nothing): not laid.
        const bool unlaid =
            piece.state == TubeState::Move ||
            (piece.state == TubeState::SettedCorrect && piece.holds == MapBusyWeight::FREE);
        if (!unlaid) {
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
    for (const PlayPiece& piece : play.Pieces()) {
        if (piece.owner == PieceOwner::Track && piece.role == TubeProjectionType::SIMPLE) {
            start.Remove(piece.id);
        }
    }
    question.board = LevelBoard::FromLevel(start.AsLevel());
    return question;
}

}  // namespace game::rules
