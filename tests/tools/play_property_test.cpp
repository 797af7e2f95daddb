// Random moves on every shipped level give the same verdicts, cells and route as laying the
// board they end on at once: the play state keeps nothing of how it got there.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "game/rules/level_board.hpp"
#include "game/rules/play.hpp"
#include "shipped_levels.hpp"

namespace tools {
namespace {

using game::TubeProjectionType;
using game::TubeState;
using game::TubeType;
using game::Vector2Int;
using game::rules::LevelBoard;
using game::rules::ObjectId;
using game::rules::Placement;
using game::rules::Play;
using game::rules::PlayPiece;
using game::rules::PlayRoute;

constexpr int kMovesPerLevel = 80;

// The player's pieces of the play, as placements in the piece list's order.
std::vector<Placement> PlayersPieces(const Play& play) {
    std::vector<Placement> out;
    for (const PlayPiece& p : play.Pieces()) {
        if (p.owner == game::rules::PieceOwner::Track && p.role == TubeProjectionType::SIMPLE) {
            out.push_back({p.type, p.cell, p.rotate});
        }
    }
    return out;
}

void ExpectSameRoute(const PlayRoute& a, const PlayRoute& b, const std::string& where) {
    EXPECT_EQ(a.result->joined, b.result->joined) << where;
    EXPECT_EQ(a.result->solved, b.result->solved) << where;
    EXPECT_EQ(a.result->water, b.result->water) << where;
    EXPECT_EQ(a.result->partner, b.result->partner) << where;
    EXPECT_EQ(a.result->joins.size(), b.result->joins.size()) << where;
}

// One random move: most often a piece of the stored solution laid where the solution has it
// (so the walk reaches solved boards too), else a piece out of the inventory dropped anywhere,
// a piece moved, turned, or given back.
void RandomMove(Play& play, const LevelBoard& board, std::mt19937& random) {
    std::vector<ObjectId> laid;
    std::vector<Placement> present;
    for (const PlayPiece& p : play.Pieces()) {
        if (p.owner == game::rules::PieceOwner::Track && p.role == TubeProjectionType::SIMPLE) {
            laid.push_back(p.id);
            present.push_back({p.type, p.cell, p.rotate});
        }
    }
    const auto pick = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const auto anyCell = [&]() -> Vector2Int {
        return {std::uniform_int_distribution<int>(-1, 9)(random),
                std::uniform_int_distribution<int>(-1, 12)(random)};
    };
    // Dropped off the board, a piece goes back to the inventory.
    const auto drop = [&play](ObjectId id, Vector2Int cell) {
        if (play.Move(id, cell).position == game::PositionState::OUTSIDE_FULL) {
            play.Remove(id);
        }
    };
    const auto left = play.InventoryLeft();
    const std::size_t what = pick(10);
    if (what < 6) {
        std::vector<Placement> missing;
        for (const Placement& p : board.storedSolution) {
            if (std::find(present.begin(), present.end(), p) == present.end() &&
                left[static_cast<std::size_t>(p.type)] > 0) {
                missing.push_back(p);
            }
        }
        if (!missing.empty()) {
            const Placement& target = missing[pick(missing.size())];
            const ObjectId id = play.Hold(target.type, {5, -1}, target.rotate);
            play.Drag(id, {4, 0});
            drop(id, target.cell);
            return;
        }
    }
    if (what == 6 || laid.empty()) {
        for (std::size_t code = 1; code < left.size(); ++code) {
            if (left[code] > 0) {
                const ObjectId id = play.Hold(static_cast<TubeType>(code), {5, -1},
                                              static_cast<std::int32_t>(pick(4)));
                drop(id, anyCell());
                return;
            }
        }
    }
    if (laid.empty()) {
        return;
    }
    const ObjectId id = laid[pick(laid.size())];
    if (what == 7) {
        drop(id, anyCell());
    } else if (what == 8) {
        play.Turn(id);
    } else {
        play.Remove(id);
    }
}

// Ends a walk as a player finishing the level would: pieces the stored solution does not have
// given back, the others dropped again where they lie, the missing ones laid.
void Finish(Play& play, const LevelBoard& board) {
    std::vector<Placement> wanted = board.storedSolution;
    std::vector<ObjectId> laid;
    for (const PlayPiece& p : play.Pieces()) {
        if (p.owner == game::rules::PieceOwner::Track && p.role == TubeProjectionType::SIMPLE) {
            laid.push_back(p.id);
        }
    }
    for (const ObjectId id : laid) {
        const PlayPiece& p = *play.Piece(id);
        const auto it =
            std::find(wanted.begin(), wanted.end(), Placement{p.type, p.cell, p.rotate});
        if (it == wanted.end()) {
            play.Remove(id);
        } else {
            wanted.erase(it);
        }
    }
    for (const PlayPiece& p : std::vector<PlayPiece>(play.Pieces())) {
        if (p.owner == game::rules::PieceOwner::Track && p.role == TubeProjectionType::SIMPLE) {
            play.Move(p.id, p.cell);
        }
    }
    for (const Placement& p : wanted) {
        play.Move(play.Hold(p.type, {5, -1}, p.rotate), p.cell);
    }
}

TEST(PlayProperty, RandomMovesEndAsTheBoardLaidAtOnce) {
    for (const testing::ShippedLevel& shipped : testing::ShippedLevels()) {
        const LevelBoard board = LevelBoard::FromLevel(shipped.level);
        if (!board.problem.empty()) {
            continue;
        }
        std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(shipped.name)));
        Play play = Play::FromLevel(shipped.level);
        int solvedSeen = 0;
        for (int move = 0; move < kMovesPerLevel; ++move) {
            // Every so often the walk finishes the level; the board is then solved.
            const bool finishing = move % 20 == 19;
            if (finishing) {
                Finish(play, board);
            } else {
                RandomMove(play, board, random);
            }
            const std::string where = shipped.name + " after move " + std::to_string(move);
            const std::vector<Placement> pieces = PlayersPieces(play);

            bool allSet = true;
            for (const PlayPiece& p : play.Pieces()) {
                allSet = allSet && (p.owner != game::rules::PieceOwner::Track ||
                                    p.state == TubeState::SettedCorrect);
            }
            const std::optional<PlayRoute> route = play.Check();
            ASSERT_EQ(route.has_value(), allSet) << where;
            // A piece lying wrongly blocks the check until it is moved, however the others
            // lie now: there is nothing to compare.
            if (!allSet) {
                continue;
            }
            solvedSeen += route->result->solved ? 1 : 0;
            if (finishing) {
                EXPECT_TRUE(route->result->solved) << where;
            }
            // The tools' route check of the same pieces agrees.
            EXPECT_EQ(game::rules::CheckRoute(board, pieces).solved, route->result->solved)
                << where;

            Play atOnce = Play::FromLevel(shipped.level);
            for (const Placement& p : pieces) {
                EXPECT_TRUE(atOnce.Move(atOnce.Hold(p.type, {5, -1}, p.rotate), p.cell).acceptable)
                    << where;
            }
            EXPECT_EQ(atOnce.Map(), play.Map()) << where;
            const std::optional<PlayRoute> again = atOnce.Check();
            ASSERT_TRUE(again.has_value()) << where;
            ExpectSameRoute(*route, *again, where);
        }
        EXPECT_GT(solvedSeen, 0) << shipped.name;
    }
}

// The editor saves the board as the play holds it: every shipped level laid in an editor's
// play gives itself back (its trains stand where the train manager puts them, not in the
// play), and after the player's pieces are moved about and set back, still so.
TEST(PlayProperty, AnEditorsPlayGivesItsLevelBack) {
    for (const testing::ShippedLevel& shipped : testing::ShippedLevels()) {
        game::TubeLevel expected = shipped.level;
        expected.trains.clear();
        expected.wight = 0;
        expected.height = 0;
        expected.levelPackage = game::TubeLevel{}.levelPackage;
        Play play = Play::FromLevel(shipped.level, true);
        EXPECT_EQ(play.Edited(), expected) << shipped.name;

        std::vector<std::pair<ObjectId, Vector2Int>> laid;
        for (const PlayPiece& p : play.Pieces()) {
            if (p.owner == game::rules::PieceOwner::Track) {
                laid.emplace_back(p.id, p.cell);
            }
        }
        for (const auto& [id, cell] : laid) {
            play.Lift(id);
            play.Drag(id, {cell.x, -3});
        }
        for (const auto& [id, cell] : laid) {
            play.Move(id, cell);
        }
        EXPECT_EQ(play.Edited(), expected) << shipped.name << " after its pieces were moved";
    }
}

}  // namespace
}  // namespace tools
