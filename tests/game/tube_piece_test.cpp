/*
 * Plays taps and drags on tube pieces and checks the piece, its picture and the map cells
 * together. A press lifts the piece and frees its cells; a release either turns it, if it was not
 * dragged, or sets it where it now stands. Setting claims the cells only when they suit the piece,
 * otherwise the piece is left wrong and the map untouched. Tests run an idle step first, so that
 * the piece has settled before the pointer acts.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/log.hpp"
#include "engine/render/renderers.hpp"
#include "game/river/river_controller.hpp"
#include "game/river/river_prefabs.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_prefabs.hpp"
#include "tube_test_scene.hpp"

namespace game {
namespace {

using testing::TubeTestScene;

bool Played(const TubeTestScene& s, const std::string& clip) {
    const auto& clips = s.platform.playedClips();
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
}

engine::Color ImageTint(const TubeController& piece) {
    return piece._image->GetComponent<engine::SpriteRenderer>()->color;
}

TEST(TubePiece, TapTurnsASetPieceAndTestsItsNewCells) {
    struct Case {
        bool blocked;
        TubeState expected;
        MapBusyWeight turnedCell;
    };
    // The turned cell (3, 6) is busy in both cases, but for different reasons: the piece claims it
    // in the first and the rock holds it in the second. The cell (3, 5) tells them apart, since a
    // wrongly set piece claims nothing, not even the cells that were free.
    for (const Case c : {Case{false, TubeState::SettedCorrect, MapBusyWeight::BUSY},
                         Case{true, TubeState::SettedWrong, MapBusyWeight::BUSY}}) {
        TubeTestScene s;
        auto& piece = s.Make<TubeController>(MakePiecePrefab(TubeType::LINE2), {3, 5, -1});
        const std::vector<Vector3Int> rock{{3, 6, 0}};
        if (c.blocked) {
            s.map.SetToMap(rock, MapBusyWeight::BUSY);
        }
        s.Idle();
        ASSERT_EQ(piece.State(), TubeState::SettedCorrect);
        ASSERT_EQ(s.Cell(4, 5), MapBusyWeight::BUSY);

        // Off the centre of the cell on purpose: a tap counts anywhere within it and must not
        // shift the piece.
        s.Press(3.2f, 5.1f);
        EXPECT_EQ(piece.State(), TubeState::Move);
        EXPECT_EQ(s.Cell(3, 5), MapBusyWeight::FREE);  // lifted
        s.Release();

        EXPECT_EQ(piece.Rotate(), 1);
        EXPECT_TRUE(Played(s, "rotate"));
        EXPECT_FALSE(Played(s, "move"));
        EXPECT_EQ(piece.State(), c.expected);
        EXPECT_EQ(s.Cell(3, 6), c.turnedCell);
        EXPECT_EQ(s.Cell(4, 5), MapBusyWeight::FREE);
        EXPECT_EQ(s.Cell(3, 5), c.blocked ? MapBusyWeight::FREE : MapBusyWeight::BUSY);
        EXPECT_EQ(ImageTint(piece),
                  c.blocked ? TubeController::ERROR_POSITION_COLOR : TubeController::BASE_COLOR);
    }
}

TEST(TubePiece, DragSnapsCellByCellWhileThePictureFollowsThePointer) {
    TubeTestScene s;
    auto& piece = s.Make<TubeController>(MakePiecePrefab(TubeType::LINE1), {2, 2, -1});
    s.Idle();
    s.Press(2.0f, 2.0f);

    struct Step {
        float pointerX;
        float pieceX;
    };
    // Within half a cell the piece stays; beyond it, it jumps to the rounded cell (halves to
    // even: 2.5 lands on 2).
    for (const Step step : {Step{2.3f, 2.0f}, Step{2.6f, 3.0f}, Step{3.5f, 3.0f}, Step{3.7f, 4.0f},
                            Step{2.5f, 2.0f}, Step{5.2f, 5.0f}}) {
        s.MoveTo(step.pointerX, 2.0f);
        const engine::Vec3 at = piece.transform().position();
        EXPECT_FLOAT_EQ(at.x, step.pieceX) << "pointer at " << step.pointerX;
        EXPECT_FLOAT_EQ(at.y, 2.0f);
        EXPECT_FLOAT_EQ(at.z, -1.0f);
        const engine::Vec3 image = piece._image->transform().position();
        EXPECT_NEAR(image.x, step.pointerX, 1e-4f);
        EXPECT_NEAR(image.y, 2.0f, 1e-4f);
        EXPECT_FLOAT_EQ(image.z, TubeController::kDragImageZ);
        EXPECT_EQ(piece.State(), TubeState::Move);
        EXPECT_EQ(ImageTint(piece), TubeController::MOVE_COLOR);
        EXPECT_TRUE(piece._moveProjection->activeSelf());
    }
    EXPECT_EQ(s.Cell(2, 2), MapBusyWeight::FREE);

    s.Release();
    EXPECT_TRUE(Played(s, "move"));
    EXPECT_EQ(piece.State(), TubeState::SettedCorrect);
    EXPECT_EQ(piece.Rotate(), 0);
    EXPECT_EQ(s.Cell(5, 2), MapBusyWeight::BUSY);
    EXPECT_FALSE(piece._moveProjection->activeSelf());
    const engine::Vec3 image = piece._image->transform().position();
    // The picture leaves the pointer at 5.2 and returns to the centre of the piece's cell.
    EXPECT_FLOAT_EQ(image.x, 5.0f);
    EXPECT_FLOAT_EQ(image.z, -1.5f);
}

TEST(TubePiece, DragOverABusyCellTintsItAndADropThereLeavesItWrong) {
    TubeTestScene s;
    const std::vector<Vector3Int> rock{{4, 2, 0}};
    s.map.SetToMap(rock, MapBusyWeight::BUSY);
    auto& piece = s.Make<TubeController>(MakePiecePrefab(TubeType::LINE1), {2, 2, -1});
    s.Idle();
    s.Press(2.0f, 2.0f);
    s.MoveTo(4.0f, 2.0f);
    EXPECT_EQ(ImageTint(piece), TubeController::ERROR_POSITION_COLOR);
    EXPECT_FALSE(piece._moveProjection->activeSelf());
    s.Release();
    EXPECT_EQ(piece.State(), TubeState::SettedWrong);
    // The piece does not fall back to where it was lifted from, so its old cell stays free.
    EXPECT_EQ(s.Cell(2, 2), MapBusyWeight::FREE);
}

// A piece set wrongly marks only the cells that clash, and lets what lies there show
// through it; the marks follow the board as it changes around the piece.
TEST(TubePiece, AWrongPieceMarksOnlyItsClashingCellsAndShowsWhatLiesThere) {
    TubeTestScene s;
    const std::vector<Vector3Int> rock{{3, 2, 0}};
    s.map.SetToMap(rock, MapBusyWeight::BUSY);
    auto& piece = s.Make<TubeController>(MakePiecePrefab(TubeType::LINE3), {2, 4, -1});
    s.Idle();
    s.Press(2.0f, 4.0f);
    s.MoveTo(2.0f, 2.0f);
    const auto marked = [&] {
        std::vector<bool> cells;
        for (const auto* mark : piece._wrongProjection->GetComponents<engine::SpriteRenderer>()) {
            // A mark shows only if its parent object is active and its own renderer enabled, so
            // both are tested. There is one renderer for each cell of the piece.
            cells.push_back(piece._wrongProjection->activeSelf() && mark->enabled());
        }
        return cells;
    };
    // Dropped at (2, 2), the three-cell piece covers x = 2, 3 and 4. The rock lies at x = 3, so
    // just the middle mark shows.
    EXPECT_EQ(marked(), (std::vector<bool>{false, true, false})) << "while dragged over the rock";
    s.Release();
    ASSERT_EQ(piece.State(), TubeState::SettedWrong);
    EXPECT_EQ(marked(), (std::vector<bool>{false, true, false}));
    EXPECT_LT(ImageTint(piece).a, 1.0f) << "the rock under the piece is hidden";

    // The rock taken away: nothing clashes any more, nothing is marked.
    s.map.Free(rock);
    // The piece itself is not touched; the idle step alone must notice that the map has changed.
    s.Idle();
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, false}));
}

TEST(TubePiece, ABridgeDroppedOnARiverHoldsItAndGivesItBackWhenLifted) {
    TubeTestScene s;
    auto& river = s.Make<RiverController>(MakeRiverTilePrefab(RiverType::ONE), {4, 3, 0});
    // The river's cells come from its own markers, so the map agrees with the tile that was
    // placed.
    s.map.SetToMap(PointController::CollectMarkers(river.gameObject()), MapBusyWeight::RIVER);
    auto& bridge = s.Make<TubeController>(MakePiecePrefab(TubeType::BRIDGE), {2, 3, -1});
    s.Idle();

    s.Press(2.0f, 3.0f);
    s.MoveTo(3.0f, 3.0f);
    s.MoveTo(4.1f, 3.0f);
    s.Release();
    EXPECT_EQ(bridge.State(), TubeState::SettedCorrect);
    // The combined weight keeps the fact that there is a river below. A plain BUSY would lose it,
    // and lifting the bridge could not restore RIVER.
    EXPECT_EQ(s.Cell(4, 3), MapBusyWeight::BRIDGE_ON_RIVER);
    EXPECT_EQ(s.Cell(2, 3), MapBusyWeight::FREE);
    // The logged text is Russian for "bridge on the river".
    EXPECT_TRUE(engine::Log::Contains("Мост на реке"));

    s.Press(4.0f, 3.0f);
    EXPECT_EQ(bridge.State(), TubeState::Move);
    EXPECT_EQ(s.Cell(4, 3), MapBusyWeight::RIVER);
}

TEST(TubePiece, AStraightPieceOnARiverIsWrongAndLeavesTheRiver) {
    TubeTestScene s;
    const std::vector<Vector3Int> water{{4, 3, 0}};
    s.map.SetToMap(water, MapBusyWeight::RIVER);
    auto& piece = s.Make<TubeController>(MakePiecePrefab(TubeType::LINE1), {2, 3, -1});
    s.Idle();
    s.Press(2.0f, 3.0f);
    s.MoveTo(4.0f, 3.0f);
    s.Release();
    EXPECT_EQ(piece.State(), TubeState::SettedWrong);
    // A refused piece must not overwrite what it was dropped on, so the cell is neither busy nor
    // free afterwards.
    EXPECT_EQ(s.Cell(4, 3), MapBusyWeight::RIVER);
}

TEST(TubePiece, LevelPiecesAndARunningTrainIgnoreThePointer) {
    TubeTestScene s;
    auto& fixed = s.Make<TubeController>(MakePiecePrefab(TubeType::LINE1), {2, 3, -1});
    fixed.SetProjection(TubeProjectionType::STATIC);
    auto& own = s.Make<TubeController>(MakePiecePrefab(TubeType::LINE1), {5, 3, -1});
    s.Idle();
    EXPECT_TRUE(fixed._staticProjection->activeSelf());

    s.Press(2.0f, 3.0f);
    s.Release();
    EXPECT_EQ(fixed.Rotate(), 0);

    // The same tap would turn this piece in another phase; here the running train alone blocks it.
    // The state still being SettedCorrect shows that the press did not even lift it.
    s.gameState.state = GameStates::GoTrain;
    s.Press(5.0f, 3.0f);
    s.Release();
    EXPECT_EQ(own.Rotate(), 0);
    EXPECT_EQ(own.State(), TubeState::SettedCorrect);
}

TEST(TubePiece, InDeveloperModeFourTapsMakeAPlayersPieceStatic) {
    TubeTestScene s(true);
    auto& piece = s.Make<TubeController>(MakePiecePrefab(TubeType::LINE1), {4, 4, -1});
    s.Idle();
    // Each tap is a quarter turn, so the rotation goes 1, 2, 3 and back to 0. The piece therefore
    // ends as it began, and only its projection shows that the full round was made.
    for (int tap = 0; tap < 4; ++tap) {
        s.Press(4.0f, 4.0f);
        s.Release();
    }
    EXPECT_EQ(piece.Rotate(), 0);
    EXPECT_EQ(piece.Projection(), TubeProjectionType::STATIC);
}

}  // namespace
}  // namespace game
