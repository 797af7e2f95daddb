#include "game/editor/debug_move_controller.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "engine/camera/camera.hpp"
#include "engine/core/errors.hpp"
#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/render/renderers.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/editor/removable.hpp"
#include "game/map/board_object.hpp"
#include "game/map/cell_drag.hpp"
#include "game/map/cell_rule.hpp"
#include "game/map/game_map_service.hpp"
#include "game/map/pointer_pick.hpp"
#include "game/river/river_controller.hpp"
#include "game/tube/tube_controller.hpp"

namespace game {
namespace {

std::string CellsText(const std::vector<Vector2Int>& cells) {
    std::string text;
    for (const Vector2Int& c : cells) {
        text += (text.empty() ? "" : " ") + std::to_string(c.x) + "," + std::to_string(c.y);
    }
    return text;
}

// Laid over the object's own colours while it is dragged where it cannot stand.
const engine::Color kWrongTint{1.0f, 0.7f, 0.7f, 1.0f};

}  // namespace

void DebugMoveController::Inject(engine::Container& container) {
    _gameMapService = &container.Resolve<GameMapService>();
}

bool DebugMoveController::InMove() const {
    return _board != nullptr && _board->Dragged();
}

MapBusyWeight DebugMoveController::Weight() const {
    return gameObject().GetComponent<RiverController>() != nullptr ? MapBusyWeight::RIVER
                                                                   : MapBusyWeight::BUSY;
}

void DebugMoveController::Start() {
    // A station is a piece: its own piece drags, turns and tests it.
    if (gameObject().GetComponent<TubeController>() != nullptr) {
        SetEnabled(false);
        return;
    }
    _board = gameObject().GetComponent<BoardObject>();
    if (_board == nullptr) {
        // An object no manager made is not in the play: there is nothing to move it on.
        SetEnabled(false);
        return;
    }
    const engine::InputSnapshot& input = runtime().input();
    if (input.primaryHeld) {
        // Just made from the palette under the finger: the drag goes on without a press.
        tapPosition = engine::Vec3(input.pointer, 0.0f);
        const engine::Vec3 world = CellDrag::ToWorld(runtime(), tapPosition);
        // One row below the board, at the depth its kind is made at (a portal over pieces).
        transform().SetPosition({world.x, -1.0f, transform().position().z});
        startPosition = transform().position();
        _board->SetDragged(true);
        _board->SetMovedInPress(false);
        heldBeforeDrag_.clear();
        return;
    }
    if (!_board->Held().empty()) {
        return;  // laid by the level: its manager gave it its cells
    }
    // Made at the creation cell without a finger on it (a flick released at once): it stays
    // there when the cells are free, and goes again when they are taken.
    const std::vector<Vector2Int> cells = CurrentCells();
    if (CanStand(cells)) {
        Hold(cells);
        return;
    }
    TakeOffBoard(cells);
}

void DebugMoveController::TakeOffBoard(const std::vector<Vector2Int>& cells) {
    engine::Log::Error("No room for " + gameObject().name() + " at " + CellsText(cells) +
                       ": taken off the board");
    if (Removable* removable = gameObject().GetComponent<Removable>()) {
        removable->RemoveFromBoard();
    } else {
        scene().Destroy(gameObject());
    }
}

void DebugMoveController::Update() {
    const engine::InputSnapshot& input = runtime().input();
    if (input.primaryDown && !InMove() && PickUnderPointer(runtime()) == &gameObject()) {
        BeginDrag();
    }
    if (input.primaryHeld && InMove()) {
        finishPosition = engine::Vec3(input.pointer, 0.0f);
        DragStep();
    }
    if (input.primaryUp && InMove()) {
        Drop();
    }
}

void DebugMoveController::BeginDrag() {
    const engine::InputSnapshot& input = runtime().input();
    _board->SetDragged(true);
    _board->SetMovedInPress(false);
    tapPosition = engine::Vec3(input.pointer, 0.0f);
    startPosition = transform().position();
    heldBeforeDrag_ = _board->Held();
    ReleaseCells();
}

void DebugMoveController::DragStep() {
    const std::optional<engine::Vec2> aim =
        CellDrag::Aim(runtime(), tapPosition, finishPosition, startPosition);
    const engine::Vec3 now = transform().position();
    const std::optional<engine::Vec2> cell =
        aim ? CellDrag::Jump(CellDrag::kFreeMovement, *aim, now) : std::nullopt;
    // Its depth stays, so a portal keeps drawing over the pieces.
    if (cell && (cell->x != now.x || cell->y != now.y)) {
        transform().SetPosition({cell->x, cell->y, now.z});
        _board->SetMovedInPress(true);  // the release ends a move, no tap
        ShowVerdict(CanStand(CurrentCells()));
    }
}

void DebugMoveController::Drop() {
    _board->SetDragged(false);
    ShowVerdict(true);
    const std::vector<Vector2Int> cells = CurrentCells();
    if (CanStand(cells)) {
        Hold(cells);
        return;
    }
    if (heldBeforeDrag_.empty() && !GameMapService::IsOnBoard(GetVector(startPosition))) {
        // Made from the palette and never set down on free cells: it goes away again.
        TakeOffBoard(cells);
        return;
    }
    engine::Log::Error("No room for " + gameObject().name() + " at " + CellsText(cells) +
                       ": back to " + CellsText({GetVector2(startPosition)}));
    transform().SetPosition(startPosition);
    std::vector<Vector2Int> back;
    for (const Vector2Int& cell : heldBeforeDrag_) {
        if (_gameMapService->GetWeight(cell.x, cell.y) == MapBusyWeight::FREE) {
            back.push_back(cell);
        }
    }
    Hold(back);
}

void DebugMoveController::ReleaseCells() {
    if (_board != nullptr) {
        _board->Release();
    }
}

void DebugMoveController::Hold(const std::vector<Vector2Int>& cells) {
    _board->Hold(cells, Weight());
    _board->Moved();
}

std::vector<Vector2Int> DebugMoveController::CurrentCells() const {
    return _board->CellsAt(GetVector2(transform().position()));
}

bool DebugMoveController::CanStand(const std::vector<Vector2Int>& cells) const {
    return _gameMapService->Play().CanStand(cells);
}

void DebugMoveController::ShowVerdict(bool acceptable) {
    const auto sprites = gameObject().GetComponentsInChildren<engine::SpriteRenderer>();
    if (tints_.size() != sprites.size()) {
        tints_.clear();
        for (const engine::SpriteRenderer* sprite : sprites) {
            tints_.push_back(sprite->color);
        }
    }
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const engine::Color base = tints_[i];
        sprites[i]->color = acceptable ? base
                                       : engine::Color{base.r * kWrongTint.r, base.g * kWrongTint.g,
                                                       base.b * kWrongTint.b, base.a};
    }
}

}  // namespace game
