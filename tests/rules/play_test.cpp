// The play state: moves on pieces with their verdicts and cells, the one route check, and
// the board handed to the solver from a partly laid play.
#include <gtest/gtest.h>

#include <vector>

#include "game/rules/play.hpp"
#include "game/rules/solver.hpp"

namespace game::rules {
namespace {

using W = MapBusyWeight;

InventoryDto Piece(TubeType type, int x, int y, int rotate,
                   TubeProjectionType role = TubeProjectionType::SIMPLE) {
    return {type, {x, y}, rotate, role};
}

// Start station at (0,5)-(1,5), its start end facing right at (1,5); the finish at (4,5)-(5,5)
// with its left end at (4,5): a gap of two cells, (2,5) and (3,5).
TubeLevel Corridor(std::vector<InventoryDto> inventory = {Piece(TubeType::LINE2, 2, 5, 0)}) {
    TubeLevel level;
    level.stations = {{StationType::SIMPLE, {0, 5}, 0}, {StationType::SIMPLE, {4, 5}, 0}};
    level.inventory = std::move(inventory);
    return level;
}

TEST(PlayPieces, APieceSetDownHoldsItsCellsAndALiftedOneHoldsNone) {
    Play play = Play::FromLevel(Corridor());
    const ObjectId id = play.Hold(TubeType::LINE2, {5, -1});
    EXPECT_EQ(play.Piece(id)->state, TubeState::Move);
    EXPECT_EQ(play.Drag(id, {2, 5}), (Verdict{PositionState::CORRECT, true}));
    EXPECT_EQ(play.Map().At(2, 5), W::FREE);  // a piece in the hand holds nothing

    EXPECT_TRUE(play.Move(id, {2, 5}).acceptable);
    EXPECT_EQ(play.Piece(id)->state, TubeState::SettedCorrect);
    EXPECT_EQ(play.Map().At(2, 5), W::BUSY);
    EXPECT_EQ(play.Map().At(3, 5), W::BUSY);

    play.Lift(id);
    EXPECT_EQ(play.Map().At(2, 5), W::FREE);
    EXPECT_EQ(play.Map().At(3, 5), W::FREE);
}

TEST(PlayPieces, VerdictsOfTheMoves) {
    struct Case {
        const char* what;
        Vector2Int cell;
        std::int32_t rotate;
        Verdict verdict;
        TubeState state;
    };
    const Case cases[] = {
        {"on free cells", {2, 7}, 0, {PositionState::CORRECT, true}, TubeState::SettedCorrect},
        {"over the station", {1, 5}, 0, {PositionState::BUSY, false}, TubeState::SettedWrong},
        {"partly off the board",
         {8, 7},
         0,
         {PositionState::OUTSIDE_PARTLY, false},
         TubeState::SettedWrong},
        {"wholly off the board",
         {4, -1},
         0,
         {PositionState::OUTSIDE_FULL, false},
         TubeState::SettedWrong},
        {"on the river", {2, 9}, 1, {PositionState::RIVER, false}, TubeState::SettedWrong},
    };
    TubeLevel level = Corridor();
    level.rivers = {{RiverType::ONE, {2, 9}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play play = Play::FromLevel(level);
        const ObjectId id = play.Hold(TubeType::LINE2, {5, -1}, c.rotate);
        EXPECT_EQ(play.Move(id, c.cell), c.verdict);
        EXPECT_EQ(play.Piece(id)->state, c.state);
        EXPECT_EQ(play.Piece(id)->holds, c.verdict.acceptable ? W::BUSY : W::FREE);
    }
}

TEST(PlayPieces, OnlyABridgeLiesOnARiverAndGivesItBackWhenLifted) {
    TubeLevel level = Corridor();
    level.rivers = {{RiverType::ONE, {6, 8}, 0}};
    for (const TubeType type : {TubeType::LINE1, TubeType::ANGEL, TubeType::BRIDGE}) {
        SCOPED_TRACE(TubeTypeExtension::ToString(type));
        Play play = Play::FromLevel(level);
        const ObjectId id = play.Hold(type, {5, -1});
        const Verdict v = play.Move(id, {6, 8});
        EXPECT_EQ(v.position, PositionState::RIVER);
        EXPECT_EQ(v.acceptable, type == TubeType::BRIDGE);
        EXPECT_EQ(play.Map().At(6, 8), type == TubeType::BRIDGE ? W::BRIDGE_ON_RIVER : W::RIVER);
        play.Lift(id);
        EXPECT_EQ(play.Map().At(6, 8), W::RIVER);
    }
}

TEST(PlayPieces, ATurnTestsTheNewCellsAndAFullTurnChangesTheRoleOnlyInTheEditor) {
    for (const bool editor : {false, true}) {
        SCOPED_TRACE(editor);
        TubeLevel level = Corridor();
        level.stones = {{StoneType::ROCK, {6, 7}}};
        Play play = Play::FromLevel(level, editor);
        const ObjectId id = play.Place(TubeType::LINE2, {6, 8}, 3);  // down onto (6,7)
        EXPECT_EQ(play.Piece(id)->state, TubeState::SettedWrong);
        EXPECT_TRUE(play.Turn(id).acceptable);  // back to 0: (6,8) and (7,8)
        EXPECT_EQ(play.Piece(id)->rotate, 0);
        EXPECT_EQ(play.Map().At(7, 8), W::BUSY);
        EXPECT_EQ(play.Piece(id)->role,
                  editor ? TubeProjectionType::STATIC : TubeProjectionType::SIMPLE);
        const Verdict up = play.Turn(id);  // (6,8) and (6,9)
        EXPECT_TRUE(up.acceptable);
        EXPECT_EQ(play.Map().At(7, 8), W::FREE);
        EXPECT_EQ(play.Map().At(6, 9), W::BUSY);
    }
}

TEST(PlayPieces, HintGhostsAndRemovedPiecesHoldNothing) {
    Play play = Play::FromLevel(Corridor());
    const ObjectId ghost =
        play.AddPiece(PieceOwner::Hint, TubeType::LINE2, TubeProjectionType::SIMPLE, {2, 5}, 0);
    EXPECT_TRUE(play.Place(ghost).acceptable);
    EXPECT_EQ(play.Piece(ghost)->role, TubeProjectionType::HINT);
    EXPECT_EQ(play.Map().At(2, 5), W::FREE);

    const ObjectId piece = play.Place(TubeType::LINE2, {2, 5}, 0);
    EXPECT_EQ(play.Map().At(2, 5), W::BUSY);
    // The ghost lies where a piece lies now: its verdict says so, and the piece still holds.
    EXPECT_EQ(play.Place(ghost).position, PositionState::BUSY);
    play.Remove(ghost);
    EXPECT_EQ(play.Map().At(2, 5), W::BUSY);
    play.Remove(piece);
    EXPECT_EQ(play.Map().At(2, 5), W::FREE);
    play.Remove(piece);  // a name given once names nothing once it went
    EXPECT_EQ(play.Piece(piece), nullptr);
}

TEST(PlayRoute, TheCheckFloodsFromTheStartAndStopsWhileAPieceIsNotSet) {
    Play play = Play::FromLevel(Corridor());
    const ObjectId id = play.Hold(TubeType::LINE2, {5, -1});
    EXPECT_FALSE(play.Check().has_value());  // a piece in the hand: nothing is checked
    play.Move(id, {1, 5});                   // over the start station
    EXPECT_EQ(play.Piece(id)->state, TubeState::SettedWrong);
    EXPECT_FALSE(play.Check().has_value());  // lying wrongly: nothing is checked either
    play.Move(id, {2, 6});                   // set, but off the route
    ASSERT_TRUE(play.Check().has_value());
    EXPECT_FALSE(play.Check()->result->joined);
    play.Move(id, {2, 5});
    const std::optional<PlayRoute> route = play.Check();
    ASSERT_TRUE(route.has_value());
    EXPECT_TRUE(route->result->solved);
    // The route owners name the play's objects: the piece, then the two stations.
    ASSERT_EQ(route->owners.size(), 3u);
    EXPECT_EQ(route->owners[0], id);
    EXPECT_EQ(route->result->water[0], 1);
}

TEST(PlayRoute, AnExtraPieceOffTheRouteKeepsTheLevelUnsolved) {
    Play play = Play::FromLevel(
        Corridor({Piece(TubeType::LINE2, 2, 5, 0), Piece(TubeType::LINE1, 7, 9, 0)}));
    play.Move(play.Hold(TubeType::LINE2, {5, -1}), {2, 5});
    EXPECT_TRUE(play.Solved());
    play.Move(play.Hold(TubeType::LINE1, {5, -1}), {7, 9});
    EXPECT_FALSE(play.Solved());
}

TEST(PlayRoute, ACopyIsAPlayOfItsOwn) {
    Play play = Play::FromLevel(Corridor());
    const Play before = play;
    const ObjectId id = play.Place(TubeType::LINE2, {2, 5}, 0);
    EXPECT_TRUE(play.Solved());
    EXPECT_NE(play, before);
    Play undone = before;  // an undo step: the play as it was
    EXPECT_FALSE(undone.Solved());
    EXPECT_EQ(undone.Piece(id), nullptr);
    EXPECT_EQ(undone.Map().At(2, 5), W::FREE);
    EXPECT_TRUE(play.Solved());
}

TEST(PlayRoute, TheRouteCheckLaysNoMorePiecesThanTheInventoryHolds) {
    // Two LINE1 fill the gap and would join the stations, but the level gives only one.
    const LevelBoard board = LevelBoard::FromLevel(Corridor({Piece(TubeType::LINE1, 2, 5, 0)}));
    const std::vector<Placement> both{{TubeType::LINE1, {2, 5}, 0}, {TubeType::LINE1, {3, 5}, 0}};
    const RouteVerdict verdict = CheckRoute(board, both);
    EXPECT_FALSE(verdict.solved);
    EXPECT_EQ(verdict.reason, "more LINE1 pieces than the inventory holds");
    // With the second one given the same pieces are a solution.
    const LevelBoard two = LevelBoard::FromLevel(
        Corridor({Piece(TubeType::LINE1, 2, 5, 0), Piece(TubeType::LINE1, 3, 5, 0)}));
    EXPECT_TRUE(CheckRoute(two, both).solved);
}

TEST(PlayRemaining, TheSolverTakesThePiecesLaidWhereTheyLie) {
    // Three cells to bridge, (2,5) to (4,5), with a LINE1 and a LINE2.
    TubeLevel level;
    level.stations = {{StationType::SIMPLE, {0, 5}, 0}, {StationType::SIMPLE, {5, 5}, 0}};
    level.inventory = {Piece(TubeType::LINE1, 2, 5, 0), Piece(TubeType::LINE2, 3, 5, 0)};
    Play play = Play::FromLevel(level);
    EXPECT_TRUE(Solve(play.Remaining()).solvable);

    const ObjectId one = play.Hold(TubeType::LINE1, {5, -1});
    play.Move(one, {4, 5});  // next to the finish: the LINE2 still fits at (2,5)
    EXPECT_EQ(play.InventoryLeft()[static_cast<std::size_t>(TubeType::LINE1)], 0);
    EXPECT_TRUE(Solve(play.Remaining()).solvable);

    play.Move(one, {3, 5});  // in the middle: no room left for the LINE2
    EXPECT_FALSE(Solve(play.Remaining()).solvable);

    play.Move(one, {3, 1});  // off the route: it can never carry water there
    EXPECT_FALSE(Solve(play.Remaining()).solvable);

    play.Lift(one);  // in the hand it counts as left
    EXPECT_TRUE(Solve(play.Remaining()).solvable);
}

TEST(PlayRemaining, APieceLyingWronglyMakesTheBoardUnsolvable) {
    Play play = Play::FromLevel(Corridor());
    play.Move(play.Hold(TubeType::LINE2, {5, -1}), {8, 8});  // partly off the board
    EXPECT_FALSE(Solve(play.Remaining()).solvable);
}

}  // namespace
}  // namespace game::rules
