// Undo and redo over random actions on every shipped level: each undo brings back exactly the
// play before the action, each redo the play after it, hint ghosts stay whatever is undone,
// and the board reached equals the same pieces laid at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "game/rules/level_board.hpp"
#include "game/rules/play.hpp"
#include "game/rules/play_history.hpp"
#include "shipped_levels.hpp"

namespace tools {
namespace {

using game::TubeProjectionType;
using game::TubeState;
using game::TubeType;
using game::Vector2Int;
using game::rules::LevelBoard;
using game::rules::ObjectId;
using game::rules::PieceOwner;
using game::rules::Placement;
using game::rules::Play;
using game::rules::PlayHistory;
using game::rules::PlayPiece;

constexpr int kStepsPerLevel = 120;

bool PlayersPiece(const PlayPiece& p) {
    return p.owner == PieceOwner::Track && p.role == TubeProjectionType::SIMPLE;
}

// The play as the player sees it, hint ghosts aside: the map, every piece but the ghosts (its
// kind, cell, turn and state, which is its tint) and what is left to lay.
struct Seen {
    game::rules::Board map;
    std::vector<PlayPiece> pieces;
    std::array<std::int32_t, game::rules::kTubeTypeCodes> left{};
    std::size_t ghosts = 0;
    bool operator==(const Seen&) const = default;
};

Seen SeenOf(const Play& play) {
    Seen seen{play.Map(), {}, play.InventoryLeft(), 0};
    for (const PlayPiece& p : play.Pieces()) {
        if (p.owner == PieceOwner::Hint) {
            ++seen.ghosts;
        } else {
            seen.pieces.push_back(p);
        }
    }
    return seen;
}

// One action of the player: a piece of the stored solution laid where it goes, a piece out
// of the inventory dropped anywhere (off the board it goes back), a piece moved, turned or
// given back.
void Act(Play& play, const LevelBoard& board, std::mt19937& random) {
    const auto pick = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const auto anyCell = [&]() -> Vector2Int {
        return {std::uniform_int_distribution<int>(-1, 9)(random),
                std::uniform_int_distribution<int>(-1, 12)(random)};
    };
    const auto drop = [&play](ObjectId id, Vector2Int cell) {
        if (play.Move(id, cell).position == game::PositionState::OUTSIDE_FULL) {
            play.Remove(id);
        }
    };
    std::vector<ObjectId> laid;
    for (const PlayPiece& p : play.Pieces()) {
        if (PlayersPiece(p)) {
            laid.push_back(p.id);
        }
    }
    const auto left = play.InventoryLeft();
    const std::size_t what = pick(10);
    if (what < 5 || laid.empty()) {
        std::vector<Placement> fits;
        for (const Placement& p : board.storedSolution) {
            if (left[static_cast<std::size_t>(p.type)] > 0) {
                fits.push_back(p);
            }
        }
        if (!fits.empty()) {
            const Placement& p = fits[pick(fits.size())];
            const ObjectId id = play.Hold(p.type, {5, -1}, p.rotate);
            drop(id, what < 4 ? p.cell : anyCell());
            return;
        }
    }
    if (laid.empty()) {
        return;
    }
    const ObjectId id = laid[pick(laid.size())];
    if (what < 7) {
        drop(id, anyCell());
    } else if (what < 9) {
        play.Turn(id);
    } else {
        play.Remove(id);
    }
}

TEST(PlayHistoryProperty, UndoAndRedoBringBackEveryStepAndKeepTheGhosts) {
    for (const testing::ShippedLevel& shipped : testing::ShippedLevels()) {
        const LevelBoard board = LevelBoard::FromLevel(shipped.level);
        if (!board.problem.empty()) {
            continue;
        }
        std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(shipped.name)));
        Play play = Play::FromLevel(shipped.level);
        PlayHistory history;
        // What undo and redo must bring back: the plays before and after each action.
        std::vector<Seen> past;
        std::vector<Seen> undone;
        std::size_t ghosts = 0;
        int undos = 0;
        for (int step = 0; step < kStepsPerLevel; ++step) {
            const std::string where = shipped.name + " at step " + std::to_string(step);
            const std::size_t what = std::uniform_int_distribution<std::size_t>(0, 9)(random);
            if (what < 5) {
                history.Record(play);
                past.push_back(SeenOf(play));
                undone.clear();
                Act(play, board, random);
            } else if (what < 7) {
                ASSERT_EQ(history.CanUndo(), !past.empty()) << where;
                const Seen before = SeenOf(play);
                std::optional<Play> back = history.Undo(play);
                ASSERT_EQ(back.has_value(), !past.empty()) << where;
                if (back) {
                    play = std::move(*back);
                    Seen expected = past.back();
                    past.pop_back();
                    undone.push_back(before);
                    expected.ghosts = ghosts;
                    EXPECT_EQ(SeenOf(play), expected) << where;
                    ++undos;
                }
            } else if (what < 9) {
                ASSERT_EQ(history.CanRedo(), !undone.empty()) << where;
                const Seen before = SeenOf(play);
                std::optional<Play> again = history.Redo(play);
                ASSERT_EQ(again.has_value(), !undone.empty()) << where;
                if (again) {
                    play = std::move(*again);
                    Seen expected = undone.back();
                    undone.pop_back();
                    past.push_back(before);
                    expected.ghosts = ghosts;
                    EXPECT_EQ(SeenOf(play), expected) << where;
                }
            } else if (!board.storedSolution.empty()) {
                // A hint ghost: no action of the player's, never undone.
                const Placement& p = board.storedSolution[ghosts % board.storedSolution.size()];
                play.Place(p.type, p.cell, p.rotate, TubeProjectionType::HINT, PieceOwner::Hint);
                ++ghosts;
            }
            ASSERT_EQ(SeenOf(play).ghosts, ghosts) << where;

            // Where every piece lies set, the board equals the same pieces laid at once.
            bool allSet = true;
            std::vector<Placement> pieces;
            for (const PlayPiece& p : play.Pieces()) {
                allSet =
                    allSet && (p.owner != PieceOwner::Track || p.state == TubeState::SettedCorrect);
                if (PlayersPiece(p)) {
                    pieces.push_back({p.type, p.cell, p.rotate});
                }
            }
            if (!allSet) {
                continue;
            }
            Play atOnce = Play::FromLevel(shipped.level);
            for (const Placement& p : pieces) {
                atOnce.Move(atOnce.Hold(p.type, {5, -1}, p.rotate), p.cell);
            }
            EXPECT_EQ(atOnce.Map(), play.Map()) << where;
            EXPECT_EQ(atOnce.InventoryLeft(), play.InventoryLeft()) << where;
            EXPECT_EQ(atOnce.Solved(), play.Solved()) << where;
        }
        EXPECT_GT(undos, 0) << shipped.name;
    }
}

TEST(PlayHistory, ANewActionEmptiesRedoAndClearForgetsAll) {
    Play play;
    PlayHistory history;
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Undo(play).has_value());
    history.Record(play);
    const ObjectId id = play.Place(TubeType::LINE1, {2, 2}, 0);
    const std::optional<Play> back = history.Undo(play);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Piece(id), nullptr);
    EXPECT_TRUE(history.CanRedo());
    history.Record(*back);
    EXPECT_FALSE(history.CanRedo());
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST(PlayHistory, GhostsKeepTheirNamesAndNoNameIsGivenTwice) {
    Play play;
    PlayHistory history;
    history.Record(play);
    const ObjectId laid = play.Place(TubeType::LINE1, {2, 2}, 0);
    const ObjectId ghost =
        play.Place(TubeType::ANGEL, {4, 4}, 1, TubeProjectionType::HINT, PieceOwner::Hint);
    std::optional<Play> back = history.Undo(play);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Piece(laid), nullptr);
    const PlayPiece* kept = back->Piece(ghost);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->owner, PieceOwner::Hint);
    EXPECT_EQ(kept->cell, (Vector2Int{4, 4}));
    EXPECT_EQ(kept->rotate, 1);
    // The piece taken away may still be on the screen under its name: the next one is new.
    const ObjectId next = back->Place(TubeType::LINE2, {6, 6}, 0);
    EXPECT_GT(next, ghost);
    EXPECT_GT(next, laid);
}

}  // namespace
}  // namespace tools
