/*
 * Keeps the level's play and passes questions about cells, and changes to them, on to it; the
 * service stores no weights of its own. Calls that take markers first turn them into cells and
 * then use the overload for cells. SetToMap and Free check the whole list before writing, while
 * SetToMapOnBoard accepts cells off the board and counts them. Writes end by refreshing the
 * developer labels, which exist only once InitDebug has run with a scene.
 */
#include "game/map/game_map_service.hpp"

#include "engine/core/errors.hpp"
#include "engine/core/random.hpp"
#include "engine/render/renderers.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/map/point_controller.hpp"

namespace game {
namespace {

// Both ends belong to the area: 5 columns by 8 rows, 40 cells. The area must stay within the
// board, because GetFreePoint reads its cells without a board check.
constexpr std::int32_t kFreeMinX = 2;
constexpr std::int32_t kFreeMaxX = 6;
constexpr std::int32_t kFreeMinY = 2;
constexpr std::int32_t kFreeMaxY = 9;

}  // namespace

// The settings, the random source and the scene are borrowed and must outlive the service. Since
// the settings are held by reference, a change to isDebug counts from the next call on.
GameMapService::GameMapService(const GameSetting& setting_, engine::Random& random,
                               engine::Scene* scene)
    : setting(setting_), _random(random), _scene(scene) {}

void GameMapService::Reload() {
    // The same play object is used again, not replaced, so handles given out by PlayHandle stay
    // good from one level to the next.
    play_->Reload();
}

bool GameMapService::IsOnBoard(std::int32_t x, std::int32_t y) {
    return rules::OnBoard(x, y);
}

MapBusyWeight GameMapService::GetWeight(std::int32_t x, std::int32_t y) const {
    // Tested before the map is read, so a wrong cell ends in an error that names its coordinates.
    if (!IsOnBoard(x, y)) {
        throw engine::IndexError("cell " + Vector2Int{x, y}.ToString() + " is off the board");
    }
    return play_->Map().At(x, y);
}

// Reads each marker's world position at the moment of the call and keeps the list's order. The
// list must hold no null markers.
std::vector<Vector3Int> GameMapService::CellsOf(std::span<PointController* const> list) {
    std::vector<Vector3Int> cells;
    cells.reserve(list.size());
    for (const PointController* marker : list) {
        cells.push_back(marker->GetVector());
    }
    return cells;
}

// Checked before anything is written, so a wrong call leaves no half-marked object behind.
void GameMapService::RequireOnBoard(std::span<const Vector3Int> cells, const char* operation) {
    for (const Vector3Int& cell : cells) {
        if (!IsOnBoard(cell)) {
            throw engine::IndexError(std::string(operation) + ": cell " + cell.ToString() +
                                     " is off the board");
        }
    }
}

// Drops z and hands the cells to the play without a board check of its own: SetToMap has checked
// them before, and SetToMapOnBoard passes on those off the board as well.
void GameMapService::Mark(std::span<const Vector3Int> cells, MapBusyWeight weight) {
    std::vector<Vector2Int> flat;
    for (const Vector3Int& cell : cells) {
        flat.push_back(cell.xy());
    }
    play_->Mark(flat, weight);
    printDebug();
}

void GameMapService::SetToMap(std::span<PointController* const> list, MapBusyWeight weight) {
    const auto cells = CellsOf(list);
    SetToMap(cells, weight);
}

void GameMapService::SetToMap(std::span<const Vector3Int> cells, MapBusyWeight weight) {
    RequireOnBoard(cells, "SetToMap");
    Mark(cells, weight);
    printDebug();
}

std::int32_t GameMapService::SetToMapOnBoard(std::span<PointController* const> list,
                                             MapBusyWeight weight) {
    const auto cells = CellsOf(list);
    return SetToMapOnBoard(cells, weight);
}

std::int32_t GameMapService::SetToMapOnBoard(std::span<const Vector3Int> cells,
                                             MapBusyWeight weight) {
    std::int32_t offBoard = 0;
    for (const Vector3Int& cell : cells) {
        // This only counts and leaves the list whole. For cells at x -2, -1 and 0 in one row of
        // the board, the result is 2.
        offBoard += IsOnBoard(cell) ? 0 : 1;
    }
    Mark(cells, weight);
    return offBoard;
}

void GameMapService::Free(std::span<PointController* const> list) {
    const auto cells = CellsOf(list);
    Free(cells);
}

void GameMapService::Free(std::span<const Vector3Int> cells) {
    // Comes before the play is touched, so one bad cell means that none of the list is freed.
    RequireOnBoard(cells, "Free");
    std::vector<Vector2Int> flat;
    for (const Vector3Int& cell : cells) {
        flat.push_back(cell.xy());
    }
    // No weight is given: what each cell goes back to is left to the play.
    play_->Unmark(flat);
    printDebug();
}

PositionState GameMapService::Check(std::span<PointController* const> list) const {
    const auto cells = CellsOf(list);
    return Check(cells);
}

PositionState GameMapService::Check(std::span<const Vector3Int> cells) const {
    return play_->Map().Check(cells);
}

bool GameMapService::CheckPoint(Vector3Int p) const {
    // The board test must come first, as it keeps At from being asked about a cell off the board.
    // Any weight but FREE counts as held, and z plays no part.
    return IsOnBoard(p) && play_->Map().At(p.x, p.y) != MapBusyWeight::FREE;
}

bool GameMapService::Available(std::span<PointController* const> list) const {
    const auto cells = CellsOf(list);
    return Available(cells);
}

bool GameMapService::Available(std::span<const Vector3Int> cells) const {
    return rules::Board::AllOnBoard(cells);
}

Vector3Int GameMapService::GetFreePoint() {
    // Drawing until a free cell turns up would never end on a full area.
    bool anyFree = false;
    // The flag stands in both loop conditions, so the first free cell ends the whole scan.
    for (std::int32_t x = kFreeMinX; x <= kFreeMaxX && !anyFree; ++x) {
        for (std::int32_t y = kFreeMinY; y <= kFreeMaxY && !anyFree; ++y) {
            anyFree = play_->Map().At(x, y) == MapBusyWeight::FREE;
        }
    }
    if (!anyFree) {
        // The limits are written out in this text and must be changed together with the constants
        // above.
        throw engine::InvalidOperation("GetFreePoint: no free cell in columns 2-6, rows 2-9");
    }
    while (true) {
        const std::int32_t x = _random.Range(kFreeMinX, kFreeMaxX);
        const std::int32_t y = _random.Range(kFreeMinY, kFreeMaxY);
        if (play_->Map().At(x, y) == MapBusyWeight::FREE) {
            return {x, y, 0};
        }
    }
}

void GameMapService::Initialize() {
    if (setting.isDebug) {
        InitDebug();
    }
}

void GameMapService::InitDebug() {
    if (_scene == nullptr) {
        return;
    }
    if (debugTextArray[0][0]) {  // already built: a second call only refreshes
        printDebug();
        return;
    }
    constexpr float kFontSize = 10.0f;
    constexpr float kScale = 0.2f;
    constexpr int kSortingOrder = 5000;
    // Fills only the board's 9 x 12 = 108 places of the 16 x 16 array; the others stay empty.
    for (std::int32_t x = 0; x < Wight; ++x) {
        for (std::int32_t y = 0; y < Hight; ++y) {
            // Passing no parent makes each label a root, so its local position is its world
            // position: the label of cell (3, 4) stands at (3.1, 4.1).
            engine::TextMesh& label = CreateWorldText(
                MapBusyWeightExtension::ToString(play_->Map().At(x, y)), nullptr,
                engine::Vec3(static_cast<float>(x) + 0.1f, static_cast<float>(y) + 0.1f, 0.0f),
                kFontSize, std::nullopt, engine::Vec2(0.5f, 0.5f), engine::TextAlign::Left,
                kSortingOrder);
            label.transform().SetLocalScale(engine::Vec3(kScale, kScale, kScale));
            debugTextArray[x][y] = label;
        }
    }
}

void GameMapService::printDebug() {
    // Leaving here keeps the calls after each write cheap outside developer mode. Otherwise all
    // labels are rewritten, since callers do not say which cells changed.
    if (!setting.isDebug) {
        return;
    }
    for (std::int32_t x = 0; x < Wight; ++x) {
        for (std::int32_t y = 0; y < Hight; ++y) {
            // A place is empty when no label was built, for instance when the map is written
            // before Initialize.
            if (engine::TextMesh* label = debugTextArray[x][y].get()) {
                label->text = MapBusyWeightExtension::ToString(play_->Map().At(x, y));
            }
        }
    }
}

engine::TextMesh* GameMapService::GetDebugText(std::int32_t x, std::int32_t y) const {
    // The limit is the array's size, not the board's: (10, 3) passes this test and gives null
    // because no label was built there.
    if (x < 0 || x >= kDebugSize || y < 0 || y >= kDebugSize) {
        return nullptr;
    }
    return debugTextArray[x][y].get();
}

// Settles the colour and forwards to the overload below. Whether the text or the parent comes
// first is what tells the two apart.
engine::TextMesh& GameMapService::CreateWorldText(
    const std::string& text, engine::GameObject* parent, engine::Vec3 localPosition, float fontSize,
    std::optional<engine::Color> color, engine::Vec2 textAnchor, engine::TextAlign textAlignment,
    int sortingOrder) {
    return CreateWorldText(parent, text, localPosition, fontSize,
                           color.value_or(engine::Color::White()), textAnchor, textAlignment,
                           sortingOrder);
}

engine::TextMesh& GameMapService::CreateWorldText(engine::GameObject* parent,
                                                  const std::string& text,
                                                  engine::Vec3 localPosition, float fontSize,
                                                  engine::Color color, engine::Vec2 textAnchor,
                                                  engine::TextAlign textAlignment,
                                                  int sortingOrder) {
    // InitDebug quietly returns without a scene, but here a reference must be returned, so there
    // is nothing to give back but an error.
    if (_scene == nullptr) {
        throw engine::InvalidOperation("CreateWorldText: the map service has no scene");
    }
    engine::GameObject& object = _scene->CreateObject("World_Text", parent);
    object.transform().SetLocalPosition(localPosition);
    auto& mesh = object.AddComponent<engine::TextMesh>();
    mesh.text = text;
    mesh.fontSize = fontSize;
    mesh.color = color;
    mesh.pivot = textAnchor;
    mesh.align = textAlignment;
    mesh.sortingOrder = sortingOrder;
    return mesh;
}

}  // namespace game
