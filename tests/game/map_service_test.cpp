/*
 * Checks the board that records what occupies each cell, first with plain cell lists and then with
 * marker components on scene objects. A typical test writes weights with SetToMap, asks Check for
 * a verdict on a group of cells, and takes the weights back with Free or Reload. MapTest runs the
 * service without a scene; MapSceneTest adds a runtime, so that cells can come from the world
 * positions of an object's markers and the developer view can put its labels into the scene. Bad
 * coordinates get different treatment from method to method, and the tests pin down which ones
 * throw.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/null_platform.hpp"
#include "engine/render/renderers.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/map/game_map_service.hpp"
#include "game/map/point_controller.hpp"

namespace game {
namespace {

using W = MapBusyWeight;
using P = PositionState;
using Cells = std::vector<Vector3Int>;

class MapTest : public ::testing::Test {
  protected:
    GameSetting setting;
    engine::Random random{7};
    // Declared after setting and random because members are built in declaration order and the map
    // takes both. The fixed seed makes the random picks repeat from run to run.
    GameMapService map{setting, random};

    // Every cell of the board that the given cells do not name is still FREE.
    void ExpectFreeExcept(const Cells& taken) {
        // Keyed by x and y alone, so z is ignored. Named cells are skipped, not checked to be
        // taken; a caller that cares tests their weights itself.
        std::set<std::pair<int, int>> named;
        for (const auto& c : taken) {
            named.insert({c.x, c.y});
        }
        for (int x = 0; x < GameMapService::Wight; ++x) {
            for (int y = 0; y < GameMapService::Hight; ++y) {
                if (!named.contains({x, y})) {
                    EXPECT_EQ(map.GetWeight(x, y), W::FREE) << x << "," << y;
                }
            }
        }
    }
};

TEST_F(MapTest, BoardSizeAndStartsFree) {
    EXPECT_EQ(GameMapService::Wight, 9);
    EXPECT_EQ(GameMapService::Hight, 12);
    ExpectFreeExcept({});
    EXPECT_THROW(map.GetWeight(9, 0), engine::IndexError);
    EXPECT_THROW(map.GetWeight(0, -1), engine::IndexError);
}

TEST_F(MapTest, Verdicts) {
    map.SetToMap(Cells{{4, 4, 0}}, W::BUSY);
    map.SetToMap(Cells{{1, 1, 0}, {2, 1, 0}}, W::RIVER);
    map.SetToMap(Cells{{6, 6, 0}}, W::BRIDGE_ON_RIVER);
    struct Case {
        const char* what;
        Cells cells;
        P verdict;
    };
    // The rows fix the order of precedence: BUSY beats everything, wherever it stands in the list,
    // then come cells off the board, then RIVER, then CORRECT. For example (1, 1), (2, 1), (3, -1)
    // touches the river twice but is OUTSIDE_PARTLY, while (-1, 4), (4, 4) is BUSY.
    const Case cases[] = {
        {"empty list", {}, P::CORRECT},
        {"free cells", {{0, 0, 0}, {8, 11, 0}}, P::CORRECT},
        {"a busy cell", {{3, 4, 0}, {4, 4, 0}}, P::BUSY},
        {"busy outranks river", {{1, 1, 0}, {4, 4, 0}}, P::BUSY},
        {"busy with the rest off the board", {{4, 4, 0}, {-1, 4, 0}, {4, 12, 0}}, P::BUSY},
        {"busy after cells off the board", {{-1, 4, 0}, {4, 4, 0}}, P::BUSY},
        {"river", {{0, 1, 0}, {1, 1, 0}}, P::RIVER},
        {"a bridge on a river holds its cell", {{6, 6, 0}}, P::BUSY},
        {"all off the board", {{-1, 0, 0}, {9, 0, 0}, {0, 12, 0}}, P::OUTSIDE_FULL},
        {"one of three off, the others river",
         {{1, 1, 0}, {2, 1, 0}, {3, -1, 0}},
         P::OUTSIDE_PARTLY},
        {"z does not matter", {{4, 4, -3}}, P::BUSY},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(map.Check(c.cells), c.verdict) << c.what;
    }
}

TEST_F(MapTest, FreeGivesTheRiverBackOnlyUnderABridge) {
    const Cells cells{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    map.SetToMap(Cells{cells[0]}, W::BRIDGE_ON_RIVER);
    map.SetToMap(Cells{cells[1]}, W::RIVER);
    map.SetToMap(Cells{cells[2]}, W::BUSY);
    map.Free(cells);
    EXPECT_EQ(map.GetWeight(0, 0), W::RIVER);
    // Free on a plain RIVER cell wipes the river. Only BRIDGE_ON_RIVER remembers what lay beneath,
    // so a bridge has to be set with that weight and not with BUSY.
    EXPECT_EQ(map.GetWeight(1, 0), W::FREE);
    EXPECT_EQ(map.GetWeight(2, 0), W::FREE);
    EXPECT_EQ(map.GetWeight(3, 0), W::FREE);
}

TEST_F(MapTest, SetToMapOverwritesAndReloadClears) {
    map.SetToMap(Cells{{5, 5, 0}}, W::RIVER);
    map.SetToMap(Cells{{5, 5, 0}}, W::BUSY);
    EXPECT_EQ(map.GetWeight(5, 5), W::BUSY);
    map.SetToMap(Cells{{5, 5, 0}}, W::FREE);
    EXPECT_EQ(map.GetWeight(5, 5), W::FREE);
    map.SetToMap(Cells{{0, 0, 0}, {8, 11, 0}}, W::BUSY);
    map.Reload();
    ExpectFreeExcept({});
}

TEST_F(MapTest, OffBoardWritesFailWithoutWritingAnything) {
    // Rows run from 0 to 11, so (2, 12) is off the board. It stands between two good cells: a
    // SetToMap that checked as it wrote would leave (2, 2) marked before it threw.
    const Cells cells{{2, 2, 0}, {2, 12, 0}, {3, 2, 0}};
    EXPECT_THROW(map.SetToMap(cells, W::BUSY), engine::IndexError);
    ExpectFreeExcept({});
    map.SetToMap(Cells{{2, 2, 0}}, W::BUSY);
    EXPECT_THROW(map.Free(Cells{{2, 2, 0}, {-1, 0, 0}}), engine::IndexError);
    EXPECT_EQ(map.GetWeight(2, 2), W::BUSY);
}

TEST_F(MapTest, SetToMapOnBoardMarksWhatLiesOnTheBoard) {
    // A train standing partly behind the board: its cells on the board are marked, the
    // others are left, and the level load goes on.
    const Cells train{{1, 0, 0}, {0, 0, 0}, {-1, 0, 0}, {-2, 0, 0}};
    // The result is the number of cells marked: of x = 1, 0, -1, -2 the first two lie on the
    // board. SetToMap would throw for the same list.
    EXPECT_EQ(map.SetToMapOnBoard(train, W::BUSY), 2);
    EXPECT_EQ(map.GetWeight(0, 0), W::BUSY);
    EXPECT_EQ(map.GetWeight(1, 0), W::BUSY);
    ExpectFreeExcept({{0, 0, 0}, {1, 0, 0}});
}

TEST_F(MapTest, CheckPointAndAvailable) {
    map.SetToMap(Cells{{3, 3, 0}}, W::RIVER);
    EXPECT_TRUE(map.CheckPoint({3, 3, 0}));
    EXPECT_FALSE(map.CheckPoint({3, 4, 0}));
    EXPECT_FALSE(map.CheckPoint({9, 0, 0}));
    EXPECT_FALSE(map.CheckPoint({0, 12, 0}));
    EXPECT_FALSE(map.CheckPoint({-1, 3, 0}));
    map.SetToMap(Cells{{0, 0, 0}}, W::BUSY);
    // Available asks only whether the cells lie on the board: (0, 0) is BUSY here and still
    // passes. An empty list passes too.
    EXPECT_TRUE(map.Available(Cells{{0, 0, 0}, {8, 11, 0}}));
    EXPECT_TRUE(map.Available(Cells{}));
    EXPECT_FALSE(map.Available(Cells{{0, 0, 0}, {8, 12, 0}}));
}

TEST_F(MapTest, FreePointIsAFreeCellInTheMiddle) {
    // Fill the middle area but one cell: that cell must be found.
    Cells middle;
    for (int x = 2; x <= 6; ++x) {
        for (int y = 2; y <= 9; ++y) {
            if (!(x == 6 && y == 9)) {
                middle.push_back({x, y, 0});
            }
        }
    }
    map.SetToMap(middle, W::BUSY);
    EXPECT_EQ(map.GetFreePoint(), (Vector3Int{6, 9, 0}));
    // Any weight but FREE rules a cell out, so a RIVER on the last open cell is enough to fill the
    // area.
    map.SetToMap(Cells{{6, 9, 0}}, W::RIVER);
    // A full area is an error, not an endless search.
    EXPECT_THROW(map.GetFreePoint(), engine::InvalidOperation);
    map.Reload();
    // The pick is random, so one draw proves little; fifty draws on an empty board give a cell
    // outside columns 2 to 6 or rows 2 to 9 a chance to show up.
    for (int i = 0; i < 50; ++i) {
        const Vector3Int p = map.GetFreePoint();
        EXPECT_GE(p.x, 2);
        EXPECT_LE(p.x, 6);
        EXPECT_GE(p.y, 2);
        EXPECT_LE(p.y, 9);
        EXPECT_EQ(p.z, 0);
    }
}

using engine::NullPlatform;

class MapSceneTest : public ::testing::Test {
  protected:
    NullPlatform platform;
    engine::Runtime runtime{platform};
    GameSetting setting;

    // A two-cell object like a LINE2 piece: markers at its origin and one cell to its right.
    engine::GameObject& MakePiece(engine::Vec3 origin, float rotation) {
        engine::GameObject& piece = runtime.scene().CreateObject("Obj_Piece");
        piece.transform().SetPosition(origin);
        piece.transform().SetLocalRotation(rotation);
        for (const float dx : {0.0f, 1.0f}) {
            engine::GameObject& marker = runtime.scene().CreateObject("Point", &piece);
            // The offset is local to the piece, so a marker moves and turns with it and its cell
            // follows from the piece's position and rotation.
            marker.transform().SetLocalPosition({dx, 0.0f, 0.0f});
            marker.AddComponent<PointController>();
        }
        return piece;
    }
};

TEST_F(MapSceneTest, MarkersTellTheirTurnedCells) {
    GameMapService map(setting, runtime.random(), &runtime.scene());
    engine::GameObject& piece = MakePiece({3.0f, 4.0f, 0.0f}, 90.0f);
    const auto markers = PointController::CollectMarkers(piece);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0]->GetVector(), (Vector3Int{3, 4, 0}));
    // Turning by 90 degrees takes the local offset (1, 0) to (0, 1), so the second marker of the
    // piece at (3, 4) lands on (3, 5) instead of (4, 4).
    EXPECT_EQ(markers[1]->GetVector(), (Vector3Int{3, 5, 0}));

    map.SetToMap(markers, W::BUSY);
    EXPECT_EQ(map.GetWeight(3, 5), W::BUSY);
    EXPECT_EQ(map.Check(markers), P::BUSY);
    map.Free(markers);
    EXPECT_EQ(map.Check(markers), P::CORRECT);

    // An inactive marker is not one of the object's markers.
    piece.children()[1]->SetActive(false);
    EXPECT_EQ(PointController::CollectMarkers(piece).size(), 1u);
}

TEST_F(MapSceneTest, BridgeDroppedOnRiverAndLiftedAgain) {
    GameMapService map(setting, runtime.random(), &runtime.scene());
    map.SetToMap(Cells{{2, 2, 0}, {3, 2, 0}}, W::RIVER);
    engine::GameObject& bridge = MakePiece({2.0f, 2.0f, 0.0f}, 0.0f);
    const auto markers = PointController::CollectMarkers(bridge);
    EXPECT_EQ(map.Check(markers), P::RIVER);
    map.SetToMap(markers, W::BRIDGE_ON_RIVER);
    EXPECT_EQ(map.GetWeight(2, 2), W::BRIDGE_ON_RIVER);
    EXPECT_EQ(map.Check(markers), P::BUSY);  // nothing else lands on the bridge
    map.Free(markers);
    EXPECT_EQ(map.GetWeight(2, 2), W::RIVER);
    EXPECT_EQ(map.GetWeight(3, 2), W::RIVER);
}

TEST_F(MapSceneTest, DeveloperViewLabelsEveryCellWithItsWeight) {
    // Set before the map is made and initialized, since Initialize creates the labels only in
    // developer mode.
    setting.isDebug = true;
    GameMapService map(setting, runtime.random(), &runtime.scene());
    map.Initialize();
    map.SetToMap(Cells{{1, 2, 0}}, W::BUSY);
    map.SetToMap(Cells{{8, 11, 0}}, W::RIVER);
    for (int x = 0; x < GameMapService::Wight; ++x) {
        for (int y = 0; y < GameMapService::Hight; ++y) {
            engine::TextMesh* label = map.GetDebugText(x, y);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text, MapBusyWeightExtension::ToString(map.GetWeight(x, y)));
        }
    }
    engine::TextMesh* label = map.GetDebugText(1, 2);
    EXPECT_EQ(label->text, "BUSY");
    EXPECT_EQ(label->gameObject().name(), "World_Text");
    EXPECT_EQ(label->gameObject().parent(), nullptr);
    EXPECT_EQ(label->sortingOrder, 5000);
    // A label sits 0.1 to the right of and above its cell's coordinates, so cell (1, 2) gives
    // (1.1, 2.1).
    EXPECT_FLOAT_EQ(label->transform().localPosition().x, 1.1f);
    EXPECT_FLOAT_EQ(label->transform().localPosition().y, 2.1f);
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 0.2f);
    // Off the board the label lookup gives null, where GetWeight(9, 0) throws.
    EXPECT_EQ(map.GetDebugText(9, 0), nullptr);  // room beyond the board stays empty
    map.Free(Cells{{1, 2, 0}});
    EXPECT_EQ(label->text, "FREE");
    map.InitDebug();  // a second call makes no second set of labels
    std::size_t labels = 0;
    // Labels have no parent, so counting the scene's roots by name finds them all. A second set
    // would make 216 instead of 108.
    for (const auto& root : runtime.scene().roots()) {
        labels += root->name() == "World_Text" ? 1 : 0;
    }
    EXPECT_EQ(labels, 9u * 12u);
}

TEST_F(MapSceneTest, NoDeveloperViewOutsideDeveloperMode) {
    GameMapService map(setting, runtime.random(), &runtime.scene());
    map.Initialize();
    map.SetToMap(Cells{{1, 2, 0}}, W::BUSY);
    EXPECT_EQ(map.GetDebugText(1, 2), nullptr);
    EXPECT_TRUE(runtime.scene().roots().empty());
}

}  // namespace
}  // namespace game
