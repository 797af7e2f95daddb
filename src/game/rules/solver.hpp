#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/rules/level/tube_level.hpp"
#include "game/rules/level_board.hpp"

namespace game::rules {

struct SolverOptions {
    // Counts of solutions stop growing here (the search still runs to the end for the
    // fewest pieces and the longest railway).
    std::uint64_t cap = 1000;
    // Distinct search states remembered before the search gives up (complete = false).
    std::size_t maxStates = 4'000'000;
    // Asked now and then during the search; true stops it (complete = false, cancelled =
    // true). For a caller that searches while the game goes on, e.g. the editor.
    std::function<bool()> cancel{};
    // Distinct layouts to list in the report (0: none), for showing how a level is solved.
    std::size_t layouts = 0;
    // Distinct railways are counted up to this many (0: not counted).
    std::uint64_t railways = 16;
};

// What the search found on one level.
struct SolveReport {
    std::string problem;  // the level cannot be played at all (then nothing else is set)
    bool solvable = false;
    bool complete = true;         // false: the state budget ran out or the search was cancelled
    bool cancelled = false;       // the cancel hook stopped the search
    std::uint64_t solutions = 0;  // distinct sets of (kind, cell, rotation), up to the cap
    std::uint64_t routes = 0;     // distinct layouts on the board (symmetric turns counted once)
    // Distinct railways: the cells the route runs through and the track through each,
    // whatever pieces lay it (two straights swapped, a bridge for a LINE1: one railway). Up
    // to SolverOptions::railways; railwaysComplete is false when the count stopped there.
    std::uint64_t railways = 0;
    bool railwaysComplete = true;
    std::int32_t minPieces = -1;  // fewest pieces of a solution
    std::int32_t maxLength = -1;  // longest railway of a solution (the most coins)
    std::int32_t inventoryPieces = 0;
    std::int32_t inventoryLength = 0;
    std::vector<Placement> fewest;   // a solution with minPieces pieces, in route order
    std::vector<Placement> longest;  // a solution with maxLength, in route order
    // Up to SolverOptions::layouts distinct layouts on the board, each in route order (one
    // turn per layout where turns give the same cells and ends).
    std::vector<std::vector<Placement>> layouts;
    std::size_t states = 0;  // distinct states searched

    // How much searching the level asks of a player who lays pieces at the open end of the
    // route, tries what fits in random order and lifts a piece only when the route plainly
    // cannot go on (the search's reachability cut): the placements, laid and lifted, that
    // such a player needs on average to solve it; with no solution, all it takes to find
    // there is none. DifficultyOf measures it from both stations.
    double placements = 0;
    // Points along the longest solution where a wrong piece or turn is not refuted at once:
    // at least one other piece fits there that takes more placements to rule out.
    std::int32_t decisions = 0;
};

// Searches every way to lay any subset of the player's inventory so that the route check
// passes with every laid piece carrying water. The route is a path from the start end:
// each step either passes a fixed object (portal, level piece, finish) or lays a piece whose
// end faces the route's end. States (route end, cells taken, pieces left, level pieces
// passed) are remembered, and a state whose finish or unpassed level pieces cannot be
// reached through the free cells left, within the cells the pieces left can cover, is cut.
// A piece never lies over another, not even over a bridge on a river.
SolveReport Solve(const LevelBoard& board, const SolverOptions& options = {});
SolveReport Solve(const TubeLevel& level, const SolverOptions& options = {});

// The same search run a slice at a time, for a caller with no thread to spare (the browser):
// each Run goes on from where the last one stopped, until the report is ready. The report is
// the one Solve gives; the state budget counts across every slice.
class ResumableSolve {
  public:
    ResumableSolve(LevelBoard board, SolverOptions options);
    ~ResumableSolve();
    ResumableSolve(ResumableSolve&&) noexcept;
    ResumableSolve& operator=(ResumableSolve&&) noexcept;

    // Searches until the report is ready (true) or pause, asked every few hundred states,
    // says to stop for now (false; no pause: to the end).
    bool Run(const std::function<bool()>& pause = {});
    // Once Run said true.
    const SolveReport& Report() const;

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace game::rules
