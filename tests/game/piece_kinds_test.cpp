// Every row of the kind tables is a whole kind: named, shaped, drawn, set up, laid on a board
// the route passes, read and written in level files. A new row is tested by the same cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/disk_storage.hpp"
#include "game/base/get_prefab.hpp"
#include "game/installers/game_settings_installer.hpp"
#include "game/level/level_check.hpp"
#include "game/level/level_document.hpp"
#include "game/level/share_code.hpp"
#include "game/map/point_controller.hpp"
#include "game/menu/items_ui/inventory_item_controller.hpp"
#include "game/rules/level_board.hpp"
#include "game/rules/play.hpp"
#include "game/rules/solver.hpp"
#include "game/settings/game_settings_file.hpp"
#include "game/settings/kind_settings.hpp"
#include "game/tube/connector_controller.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_prefabs.hpp"
#include "tube_test_scene.hpp"

namespace game {
namespace {

using rules::End;
using rules::PieceKind;

// Only looks for the file, e.g. "rail" means sprites/rail.svg under the test assets; the picture
// itself is not read.
bool SpriteExists(const std::string& name) {
    return std::filesystem::is_regular_file(std::filesystem::path(TRACKLAY_TEST_ASSETS) /
                                            "sprites" / (name + ".svg"));
}

// A station standing so that one of its ends (the start end, for the start) faces `end` across
// a cell side, clear of `taken`; none when no turn of it fits on the board.
std::optional<StationDto> StationFacing(const End& end, bool start,
                                        const std::vector<Vector2Int>& taken) {
    // The cell just across the side that `end` points at. For an end in cell (3,4) with a step of
    // (1,0) this is (4,4), and the station's own end has to come to lie there.
    const Vector2Int target = rules::Add(end.cell, rules::Step(end.direction));
    for (std::int32_t r = 0; r < 4; ++r) {
        const rules::Shape& shape = rules::StationShape(r);
        // A start station may be joined only by its first end, a finish by whichever of its ends
        // fits.
        for (std::size_t k = 0; k < (start ? 1 : shape.endCount); ++k) {
            const End& own = shape.Ends()[k];
            // Two ends meet only when they point at each other, so a turn whose end looks
            // elsewhere is passed over.
            if (own.direction != rules::Opposite(end.direction)) {
                continue;
            }
            // Shifts the station so that its end falls on the target: with the target at (4,4) and
            // the end at (0,1) within the shape, the origin is (4,3).
            const Vector2Int origin{target.x - own.cell.x, target.y - own.cell.y};
            bool fits = true;
            const rules::PlacedShape placed = rules::Place(shape, origin);
            for (const Vector2Int c : placed.Cells()) {
                // Once one cell is off the board or taken, `fits` stays false for this placing,
                // and the next end or turn is tried.
                fits = fits && rules::OnBoard(c) &&
                       std::find(taken.begin(), taken.end(), c) == taken.end();
            }
            if (fits) {
                return StationDto(StationType::SIMPLE, origin, r);
            }
        }
    }
    return std::nullopt;
}

// A level the piece alone completes: the start station before its first end, the finish
// after its last, the piece at the first cell where both fit.
TubeLevel LevelOfOnePiece(const PieceKind& kind) {
    // Tries origins row by row and keeps the first that works, so a kind gets the same level on
    // each run. The piece itself is tried unturned only.
    for (std::int32_t y = 0; y < rules::kRows; ++y) {
        for (std::int32_t x = 0; x < rules::kColumns; ++x) {
            const Vector2Int origin{x, y};
            const rules::PlacedShape piece = rules::Place(rules::PieceShape(kind.type, 0), origin);
            std::vector<Vector2Int> taken(piece.Cells().begin(), piece.Cells().end());
            // Near the right-hand edge a long piece sticks out; such an origin is dropped before
            // any station is sought.
            if (!rules::Board::AllOnBoard(std::span<const Vector2Int>(taken))) {
                continue;
            }
            const std::optional<StationDto> start = StationFacing(piece.Ends()[0], true, taken);
            if (!start) {
                continue;
            }
            const rules::PlacedShape station =
                rules::Place(rules::StationShape(start->rotate), start->position);
            // The start station's cells count as taken from here on, or the finish could be laid
            // on top of it.
            for (const Vector2Int c : station.Cells()) {
                taken.push_back(c);
            }
            const std::optional<StationDto> finish = StationFacing(piece.Ends()[1], false, taken);
            if (!finish) {
                continue;
            }
            TubeLevel level;
            level.stations = {*start, *finish};
            // The piece is in the inventory, yet with its place and turn filled in; that is what
            // the board later offers as the stored solution.
            level.inventory = {{kind.type, origin, 0, TubeProjectionType::SIMPLE}};
            return level;
        }
    }
    // ADD_FAILURE because FAIL cannot be used in a function that returns a value. The caller gets
    // an empty level.
    ADD_FAILURE() << "no board has room for " << kind.name << " between two stations";
    return {};
}

TEST(PieceKinds, EachKindIsNamedAndShapedByItsRow) {
    for (const PieceKind& kind : rules::kPieceKinds) {
        SCOPED_TRACE(std::string(kind.name));
        EXPECT_EQ(TubeTypeExtension::ToString(kind.type), kind.name);
        // Name to type is the way back from the line above, so a name shared by two rows would
        // fail for one of them.
        EXPECT_EQ(TubeTypeExtension::Parse(kind.name), kind.type);
        EXPECT_EQ(TubeTypeExtension::GetLenght(kind.type), kind.length);
        EXPECT_EQ(rules::LiesOnWater(kind.type), kind.onWater);
        // Turning a piece must not change how many cells and ends it has.
        for (std::int32_t r = 0; r < 4; ++r) {
            const rules::Shape& shape = rules::PieceShape(kind.type, r);
            EXPECT_EQ(shape.cellCount, kind.cells);
            EXPECT_EQ(shape.endCount, kind.ends.size());
        }
        // Unturned, a kind lies along x from its origin: three cells are (0,0), (1,0) and (2,0).
        // LevelOfOnePiece and the water tests rely on the first cell being the origin.
        const rules::Shape& unturned = rules::PieceShape(kind.type, 0);
        for (std::int32_t k = 0; k < kind.cells; ++k) {
            EXPECT_EQ(unturned.Cells()[static_cast<std::size_t>(k)], (Vector2Int{k, 0}));
        }
    }
}

TEST(PieceKinds, EachKindHasItsTemplatePicturesAndSettings) {
    const PrefabSettings prefabs = GameSettingsInstaller::Defaults(GameSetting{}).Prefabs;
    engine::DiskStorage storage;
    // The shipped settings file is loaded next to the built-in defaults, because a picture name in
    // either of them could point at a missing sprite.
    const GameSettingsFile file = GameSettingsFile::LoadFromAssets(storage, TRACKLAY_TEST_ASSETS);
    testing::TubeTestScene s;
    for (const PieceKind& kind : rules::kPieceKinds) {
        SCOPED_TRACE(std::string(kind.name));
        ASSERT_NE(FindSettings(kind.type), nullptr);
        EXPECT_TRUE(SpriteExists(std::string(kind.picture)));
        // The shadow and the hint overlay are chosen by the number of cells, so kinds of the same
        // size share them.
        EXPECT_TRUE(SpriteExists(LengthPicture("shadow", kind.cells)));
        EXPECT_TRUE(SpriteExists(LengthPicture("overlay_hint", kind.cells)));
        // The button's picture, as the shipped settings give it and by default.
        EXPECT_TRUE(SpriteExists(InventoryTexture(file.TubeButton, kind.type)));
        EXPECT_TRUE(SpriteExists(InventoryTexture(TubeButtonSettings{}, kind.type)));

        TubeController& piece = s.Make<TubeController>(GetPrefab(prefabs, kind.type), {3, 4, -1});
        EXPECT_EQ(piece.GetTubeType(), kind.type);
        EXPECT_EQ(piece.gameObject().name(), std::string(kind.templateName) + "(Clone)");
        // The template carries one marker for each cell it covers.
        EXPECT_EQ(PointController::CollectMarkers(piece.gameObject()).size(),
                  static_cast<std::size_t>(kind.cells));
        // ASSERT here, since the loop below indexes the connectors by the row's ends; they must
        // match in number before they are compared in order.
        ASSERT_EQ(piece.Connectors().size(), kind.ends.size());
        for (std::size_t k = 0; k < kind.ends.size(); ++k) {
            EXPECT_EQ(piece.Connectors()[k]->gameObject().name(), kind.ends[k].name);
        }
    }
}

// One level per kind serves for everything here: solved as laid, solved by search, flooded, and
// written out and read back. The flooded variants are copies, so the level that goes through the
// files stays dry.
TEST(PieceKinds, EachKindCompletesALevelAndGoesThroughLevelFiles) {
    for (const PieceKind& kind : rules::kPieceKinds) {
        SCOPED_TRACE(std::string(kind.name));
        const TubeLevel level = LevelOfOnePiece(kind);
        const rules::LevelBoard board = rules::LevelBoard::FromLevel(level);
        ASSERT_TRUE(board.problem.empty()) << board.problem;
        EXPECT_TRUE(rules::CheckRoute(board, board.storedSolution).solved);
        // Here the solver has to find the route by itself. The inventory holds just this piece, so
        // the longest route is exactly the kind's length and the stations add nothing.
        const rules::SolveReport report = rules::Solve(board);
        EXPECT_TRUE(report.solvable);
        EXPECT_EQ(report.maxLength, kind.length);

        // Water under its first cell: only a kind that may lie on water still lies there.
        TubeLevel wet = level;
        // The river tile lies on the piece's origin, which is its first cell because the piece is
        // unturned.
        wet.rivers = {{RiverType::ONE, level.inventory[0].position, 0}};
        const rules::LevelBoard wetBoard = rules::LevelBoard::FromLevel(wet);
        EXPECT_EQ(rules::CheckRoute(wetBoard, wetBoard.storedSolution).solved, kind.onWater);

        // A level piece of the kind over water: only a kind that may lie on water lies well,
        // as the level check, the level board and the play state all say.
        TubeLevel laidWet = wet;
        // Changing the projection turns the player's piece into one that belongs to the level, so
        // it is judged where it lies and not as part of a solution.
        laidWet.inventory[0].projection = TubeProjectionType::STATIC;
        EXPECT_EQ(rules::LevelBoard::FromLevel(laidWet).levelPiecesAcceptable, kind.onWater);
        TubeLevel checked;
        // The check gives back something that tests false when the document is accepted, hence the
        // negation.
        EXPECT_EQ(!LevelCheck::CheckDocument(LevelDocument::Write(laidWet), "wet", checked),
                  kind.onWater);
        const rules::Play play = rules::Play::FromLevel(laidWet);
        // The level has a single piece, so the first one owned by the track is the one just laid.
        const auto laid = std::find_if(
            play.Pieces().begin(), play.Pieces().end(),
            [](const rules::PlayPiece& p) { return p.owner == rules::PieceOwner::Track; });
        ASSERT_NE(laid, play.Pieces().end());
        EXPECT_EQ(laid->state, kind.onWater ? TubeState::SettedCorrect : TubeState::SettedWrong);

        const std::string text = LevelDocument::Write(level);
        // Both ways of storing a level must return an equal one, the text form here and the share
        // code below. The decoder's error text is printed only if they differ.
        EXPECT_EQ(LevelDocument::Parse(text, "kind", nullptr), level);
        std::string error;
        EXPECT_EQ(ShareCode::Decode(ShareCode::Encode(level), &error), level) << error;
    }
}

// The obstacles and river tiles: named, drawn on the palette, set up and one cell each.
TEST(PieceKinds, EachObstacleAndRiverTileHasItsTemplateAndPicture) {
    const PrefabSettings prefabs = GameSettingsInstaller::Defaults(GameSetting{}).Prefabs;
    for (const rules::ObstacleKind& kind : rules::kObstacleKinds) {
        SCOPED_TRACE(std::string(kind.name));
        EXPECT_EQ(StoneTypeExtension::ToString(kind.type), kind.name);
        EXPECT_TRUE(SpriteExists(std::string(kind.picture)));
        // The pointer is dereferenced on the next line, so a missing row has to end the test here.
        ASSERT_NE(FindSettings(kind.type), nullptr);
        // `picture` is a pointer to a member: applied to default texture settings, it picks the
        // field holding this kind's sprite name.
        EXPECT_TRUE(SpriteExists(OtherItemTextureSettings{}.*FindSettings(kind.type)->picture));
        EXPECT_TRUE(static_cast<bool>(GetPrefab(prefabs, kind.type)));
        EXPECT_EQ(rules::StoneShape(kind.type).cellCount, 1);
    }
    // River tiles go through the same checks by way of the overloads for their own type; their
    // shape also takes a turn, tested here at 0.
    for (const rules::RiverKind& kind : rules::kRiverKinds) {
        SCOPED_TRACE(std::string(kind.name));
        EXPECT_EQ(RiverTypeExtension::ToString(kind.type), kind.name);
        EXPECT_TRUE(SpriteExists(std::string(kind.picture)));
        ASSERT_NE(FindSettings(kind.type), nullptr);
        EXPECT_TRUE(SpriteExists(OtherItemTextureSettings{}.*FindSettings(kind.type)->picture));
        EXPECT_TRUE(static_cast<bool>(GetPrefab(prefabs, kind.type)));
        EXPECT_EQ(rules::RiverShape(kind.type, 0).cellCount, 1);
    }
}

}  // namespace
}  // namespace game
