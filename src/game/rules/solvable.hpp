#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "game/rules/level_board.hpp"
#include "game/rules/play.hpp"
#include "game/rules/solver.hpp"

namespace game::rules {

// The player's question in the middle of a level: can the pieces laid so far, left where
// they are, still be completed with what is left in the inventory?
enum class SolvableVerdict : std::uint8_t {
    Solvable,    // some solution keeps every laid piece where it lies
    NotThisWay,  // none does (searched to the end)
    CantTell,    // the search ran out of its budget (or was cancelled) before it knew
};

struct SolvableOptions {
    // Distinct search states each search may remember before it gives up: the budget that
    // keeps an answer quick, whatever the board.
    std::size_t maxStates = 150'000;
    // Asked now and then; true stops the search (CantTell).
    std::function<bool()> cancel{};
    // After NotThisWay, also find the fewest laid pieces to lift.
    bool wantLift = false;
    // Solutions of the level looked at for that, at most.
    std::size_t maxLayouts = 512;
};

struct SolvableAnswer {
    SolvableVerdict verdict = SolvableVerdict::CantTell;
    // With wantLift and NotThisWay: positions in `laid` of the pieces to lift, the fewest
    // that leave the rest completable (in `laid` order); empty when that could not be told.
    std::vector<std::size_t> lift;
    // The lift is the fewest for certain (false: the level has more solutions than were
    // looked at; the pieces named still lift enough).
    bool liftFewest = true;
    std::size_t states = 0;  // search states used, both searches together
};

// `board` is the level as it starts (LevelBoard::FromLevel); `laid` the player's pieces on the
// board now, wherever they lie (a piece lying where the game refuses it, partly off the
// board or on a taken cell, is one no solution keeps). Pure: safe on a worker thread.
SolvableAnswer CheckSolvable(const LevelBoard& board, std::span<const Placement> laid,
                             const SolvableOptions& options = {});

// The same check run a slice at a time (ResumableSolve), for a caller with no thread to
// spare: each Run goes on from where the last one stopped, until the answer is ready. The
// answer is CheckSolvable's; the state budget counts across every slice.
class SolvableCheck {
  public:
    SolvableCheck(LevelBoard board, std::vector<Placement> laid, SolvableOptions options);
    ~SolvableCheck();
    SolvableCheck(const SolvableCheck&) = delete;
    SolvableCheck& operator=(const SolvableCheck&) = delete;

    // Checks until the answer is ready (true) or pause, asked every few hundred states, says
    // to stop for now (false; no pause: to the end).
    bool Run(const std::function<bool()>& pause = {});
    // Once Run said true.
    SolvableAnswer& Answer() { return answer_; }

  private:
    enum class Phase : std::uint8_t { Start, FromHere, Lift, Done };
    void StartLift();
    void FindLift(const SolveReport& report);

    const LevelBoard board_;
    const std::vector<Placement> laid_;
    const SolvableOptions options_;
    Phase phase_ = Phase::Start;
    std::optional<ResumableSolve> fromHere_;
    std::optional<ResumableSolve> all_;
    SolvableAnswer answer_;
};

// The question about a level in play, read from its play state: the board as the level
// started (the play without the player's pieces: what holds each cell, the level's own
// pieces, the whole inventory) and the player's pieces laid now, wherever they lie (one in
// the hand is not laid), in the play's order, with their names.
struct PlayQuestion {
    LevelBoard board;
    std::vector<Placement> laid;
    std::vector<ObjectId> pieces;  // the name in the play of each laid piece
};
PlayQuestion QuestionOf(const Play& play);
// The laid pieces of the question alone (cheap: no board is built), with their names.
std::vector<Placement> LaidOf(const Play& play, std::vector<ObjectId>* names = nullptr);

}  // namespace game::rules
