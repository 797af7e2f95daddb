/*
 * Runs one piece through resting, being dragged and being dropped, with the play judging where it
 * may lie and the piece drawing the judgement. Update lifts a pressed piece and calls DragStep
 * while the pointer is held; Drop then turns it, moves it or hands it to the keeper. The piece
 * itself steps from cell to cell, while its picture glides with the pointer. Inject has to run
 * before anything that reaches the play, and the piece needs a play id, from JoinPlay or
 * FollowPlay, before its moves can be forwarded.
 */
#include "game/tube/tube_controller.hpp"

#include <utility>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/camera.hpp"
#include "engine/core/errors.hpp"
#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/render/renderers.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/audio/mic_audio_player.hpp"
#include "game/flow/game_state_holder.hpp"
#include "game/map/cell_drag.hpp"
#include "game/map/cell_rule.hpp"
#include "game/map/game_map_service.hpp"
#include "game/map/pointer_pick.hpp"
#include "game/rules/board.hpp"
#include "game/settings/game_setting.hpp"
#include "game/tube/connector_controller.hpp"
#include "game/tube/piece_keeper.hpp"
#include "game/tube/station_controller.hpp"

namespace game {
namespace {

// Takes null, since a template may lack an overlay: a station has no role overlays and no
// wrong-place markers.
void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

}  // namespace

void TubeController::Inject(engine::Container& container) {
    _gameMapService = &container.Resolve<GameMapService>();
    _keeper = &container.Resolve<PieceKeeper>();
    _setting = &container.Resolve<GameSetting>();
    _audioPlayer = &container.Resolve<MicAudioPlayer>();
    _gameController = ResolveGameState(container);
}

void TubeController::Start() {
    if (followsPlay_) {
        return;  // the play holds it where it lies already
    }
    // A piece its manager has already joined keeps its id; a second JoinPlay would overwrite it
    // and leave the first entry behind in the play.
    if (_playId == rules::kNoObject) {
        JoinPlay(IsStationPiece() ? rules::PieceOwner::Station : rules::PieceOwner::Track);
    }
    // Pulled out of the inventory, or made from the editor's palette under a held finger. A
    // hint piece, laid by a press of the hint button, stays in its cell.
    if ((pulledOut_ || runtime().input().primaryHeld) && _projection != TubeProjectionType::HINT) {
        FollowFromInventory();
        return;
    }
    const rules::Verdict verdict = Play().Place(_playId);
    _gameMapService->printDebug();
    if (!verdict.acceptable) {
        SetState(TubeState::SettedWrong);
        return;
    }
    SetState(TubeState::SettedCorrect);
    if (!_setting->isDebug) {
        StartDeferredCheck();
    }
}

// Goes through the weak handle and not the map service, which may already be gone when the scene
// is torn down; an expired handle means there is no play left to leave.
void TubeController::OnDestroy() {
    if (const std::shared_ptr<rules::Play> play = _play.lock()) {
        play->Remove(_playId);
    }
}

void TubeController::JoinPlay(rules::PieceOwner owner) {
    if (_gameMapService == nullptr) {
        return;  // made without its services: there is no play to join
    }
    _play = _gameMapService->PlayHandle();
    _playId = Play().AddPiece(owner, _tubeType, _projection, GetVector().xy(), _rotate);
    // _ends is filled by shapeEnd and keeps the shape's order, because MarkWater reorders
    // _connectors. An index past the array is skipped, and an end that no connector claims stays
    // null.
    _ends.fill(nullptr);
    for (ConnectorController* c : _connectors) {
        if (c->shapeEnd < _ends.size()) {
            _ends[c->shapeEnd] = c;
        }
    }
}

void TubeController::FollowPlay(rules::ObjectId id) {
    if (_playId != id) {
        if (_playId != rules::kNoObject) {
            Play().Remove(_playId);  // the name it took as it was made
        }
        // A piece that never joined has no handle yet, and without one OnDestroy could not take it
        // out of the play.
        if (_play.expired() && _gameMapService != nullptr) {
            _play = _gameMapService->PlayHandle();
        }
        _playId = id;
        followsPlay_ = true;
    }
    const rules::PlayPiece* piece = Play().Piece(id);
    if (piece == nullptr) {
        return;
    }
    pulledOut_ = false;
    engine::Transform& t = transform();
    t.SetPosition({static_cast<float>(piece->cell.x), static_cast<float>(piece->cell.y),
                   static_cast<float>(TUBE_Z)});
    // Sets the angle outright from the play's count, 3 quarter turns giving 270 degrees. SetRotate
    // would add to the present angle and write back to the play.
    t.SetLocalRotation(90.0f * static_cast<float>(piece->rotate));
    _rotate = piece->rotate;
    // Clear tints by the old _positionState, so SetState has to come after it to leave the tint of
    // the new state.
    Clear();
    SetState(piece->state);
}

ConnectorController* TubeController::EndAt(std::size_t k) const {
    return k < _ends.size() ? _ends[k] : nullptr;
}

rules::Play& TubeController::Play() const {
    return _gameMapService->Play();
}

void TubeController::Update() {
    // Leaves before the state switch, so outside developer mode an unmovable piece is neither
    // picked up nor has its wrong-place markers refreshed.
    if (TubeProjectionTypeExtension::NotMovable(_projection) && !_setting->isDebug) {
        return;
    }
    if (_gameController->State() == GameStates::GoTrain) {
        return;
    }
    const engine::InputSnapshot& input = runtime().input();
    switch (_positionState) {
        case TubeState::Inventory:
            return;
        case TubeState::Wait:
        case TubeState::SettedCorrect:
        case TubeState::SettedWrong:
            if (_positionState == TubeState::SettedWrong) {
                ShowWrong(true);  // what clashes changes as other pieces come and go
            }
            if (input.primaryDown && PickedByPointer()) {
                // Both anchors are taken before the piece can move: DragStep aims relative to
                // them, and Drop compares startPosition with the final place to tell a tap from a
                // drag.
                tapPosition = engine::Vec3(input.pointer, 0.0f);
                startPosition = transform().position();
                Play().Lift(_playId);
                _gameMapService->printDebug();
                SetState(TubeState::Move);
                _audioPlayer->DoLift();
            }
            return;
        case TubeState::Move:
            // Held is handled before up, so if both are reported in one frame the last pointer
            // position still counts for the drop.
            if (input.primaryHeld) {
                finishPosition = engine::Vec3(input.pointer, 0.0f);
                DragStep();
            }
            if (input.primaryUp) {
                Drop();
            }
            return;
    }
    throw engine::ArgumentOutOfRange("_positionState");
}

void TubeController::FollowFromInventory() {
    // The drag goes on without a press. The piece stands under the pointer now, not where
    // the swipe was recognised: a flick has gone far past that by the piece's first frame.
    const engine::InputSnapshot& input = runtime().input();
    tapPosition = engine::Vec3(input.pointer, 0.0f);
    finishPosition = tapPosition;
    const engine::Vec3 world = CellDrag::ToWorld(runtime(), tapPosition);
    startPosition = {world.x, world.y, static_cast<float>(TUBE_Z)};
    // The piece snaps to the nearest cell while the picture, set further down, stays at the exact
    // point: a pointer at 2.3, 4.8 puts the piece on 2, 5.
    transform().SetPosition({static_cast<float>(RoundHalfToEven(world.x)),
                             static_cast<float>(RoundHalfToEven(world.y)),
                             static_cast<float>(TUBE_Z)});
    SetState(TubeState::Move);
    _audioPlayer->DoLift();
    // Shown at once where it would land, as every later step shows it.
    const bool acceptable = Play().Drag(_playId, GetVector().xy()).acceptable;
    // SetState has just shown the landing shadow and the plain drag tint, so the verdict's look
    // must be applied after it.
    Tint(acceptable ? MOVE_COLOR : ERROR_POSITION_COLOR);
    ShowShadow(acceptable);
    ShowWrong(!acceptable);
    if (_image != nullptr) {
        _image->transform().SetPosition({world.x, world.y, kDragImageZ});
    }
    if (!input.primaryHeld) {
        // The finger let go before the piece's first frame.
        Drop();
    }
}

void TubeController::SetState(TubeState value) {
    _positionState = value;
    if (_image == nullptr) {
        return;
    }
    engine::Transform& image = _image->transform();
    switch (value) {
        case TubeState::Move: {
            // Grows by 0.1 from the present scale, 1.0 becoming 1.1; the resting states set 1.0
            // outright, so repeated drags do not add up.
            const engine::Vec3 scale = image.localScale();
            image.SetLocalScale({scale.x + 0.1f, scale.y + 0.1f, scale.z});
            ShowShadow(true);
            ShowWrong(false);
            Tint(MOVE_COLOR);
            return;
        }
        case TubeState::SettedWrong:
            image.SetLocalScale({1.0f, 1.0f, 0.0f});
            // The drag placed the picture in world space; restoring the local offset sets it back
            // on its piece.
            image.SetLocalPosition(kImageOffset);
            ShowShadow(false);
            ShowWrong(true);
            Tint(ERROR_POSITION_COLOR);
            return;
        default:
            image.SetLocalScale({1.0f, 1.0f, 0.0f});
            image.SetLocalPosition(kImageOffset);
            ShowShadow(false);
            ShowWrong(false);
            Tint(BASE_COLOR);
            return;
    }
}

void TubeController::SetRotate(std::int32_t value) {
    _rotate = value;
    engine::Transform& t = transform();
    // Adds to the present angle, while the stored count and the play take value as it is: an
    // unturned piece given 3 ends at 270 degrees.
    t.SetLocalRotation(t.localRotation() + 90.0f * static_cast<float>(value));
    if (_playId != rules::kNoObject) {
        Play().SetRotate(_playId, value);
    }
}

void TubeController::SetProjection(TubeProjectionType value) {
    _projection = value;
    if (_playId != rules::kNoObject) {
        Play().SetRole(_playId, value);
    }
    _tint.reset();  // an overlay shown now takes the next tint
    SetShown(_staticProjection, value == TubeProjectionType::STATIC);
    SetShown(_hintProjection, value == TubeProjectionType::HINT);
    SetShown(_decorateProjection, value == TubeProjectionType::DECORATE);
}

Vector3Int TubeController::GetVector() const {
    return game::GetVector(transform().position());
}

std::vector<ConnectorController*> TubeController::GetFreeConnecter() const {
    std::vector<ConnectorController*> free;
    for (ConnectorController* c : _connectors) {
        if (!c->IsConnected()) {
            free.push_back(c);
        }
    }
    return free;
}

void TubeController::MarkWater(std::int32_t /*i*/) {
    _hasWater = true;
    // A stable insertion sort: a piece has a handful of ends, and the route check calls this
    // for every piece it reaches, so no buffer is taken.
    for (std::size_t k = 1; k < _connectors.size(); ++k) {
        ConnectorController* c = _connectors[k];
        std::size_t j = k;
        // Strictly less keeps ends with equal step numbers in their order. Steps 3, 1, 2 become 1,
        // 3, 2 after the first pass and 1, 2, 3 after the second.
        for (; j > 0 && c->pathStepNumber < _connectors[j - 1]->pathStepNumber; --j) {
            _connectors[j] = _connectors[j - 1];
        }
        _connectors[j] = c;
    }
}

void TubeController::Clear() {
    // A wrongly set piece keeps its error tint: forgetting the route does not make its place
    // right.
    Tint(_positionState == TubeState::SettedWrong ? ERROR_POSITION_COLOR : BASE_COLOR);
    _hasWater = false;
    for (ConnectorController* c : _connectors) {
        c->UnConnect();
    }
}

void TubeController::ClearWater() {
    Tint(_positionState == TubeState::SettedWrong ? ERROR_POSITION_COLOR : BASE_COLOR);
    _hasWater = false;
}

bool TubeController::GiveBack() {
    if (_gameController->State() == GameStates::GoTrain ||
        (TubeProjectionTypeExtension::NotMovable(_projection) && !_setting->isDebug)) {
        return false;
    }
    _audioPlayer->DoGiveBack();
    _keeper->GiveBack(*this);
    return true;
}

// The play is asked only when Jump gives a new cell; between jumps only the picture moves, to the
// aim itself.
void TubeController::DragStep() {
    const std::optional<engine::Vec2> aim =
        CellDrag::Aim(runtime(), tapPosition, finishPosition, startPosition);
    if (!aim) {
        return;
    }
    const engine::Vec3 n{aim->x, aim->y, startPosition.z};
    if (const auto cell = CellDrag::Jump(CellDrag::kPiece, *aim, transform().position())) {
        transform().SetPosition({cell->x, cell->y, static_cast<float>(TUBE_Z)});
        const bool acceptable = Play().Drag(_playId, GetVector().xy()).acceptable;
        Tint(acceptable ? MOVE_COLOR : ERROR_POSITION_COLOR);
        ShowShadow(acceptable);
        ShowWrong(!acceptable);
    }
    if (_image != nullptr) {
        // The depth is in world space: the picture of a piece at TUBE_Z rests at -1 - 0.5 = -1.5,
        // so -1.6 brings it in front of those.
        _image->transform().SetPosition({n.x, n.y, kDragImageZ});
    }
}

void TubeController::Drop() {
    // The first drop of a piece pulled out of the inventory is never a tap that turns it.
    const bool fromInventory = std::exchange(pulledOut_, false);
    const bool tap = CellDrag::IsTap(startPosition, transform().position()) && !fromInventory;
    rules::Verdict verdict;
    // A tap leaves the piece in its cell and turns it; anything else is a move, whose verdict also
    // picks the sound.
    if (tap) {
        _audioPlayer->DoRotate();
        verdict = QuarterTurn();
    } else {
        verdict = Play().Move(_playId, GetVector().xy());
        _audioPlayer->DoDrop(verdict.position == PositionState::OUTSIDE_FULL, verdict.acceptable);
    }
    _gameMapService->printDebug();
    // Hints branch off before the OUTSIDE_FULL test below, which would send them to the inventory.
    if (_projection == TubeProjectionType::HINT) {
        DropHint(verdict);
        return;
    }
    if (verdict.position == PositionState::OUTSIDE_FULL) {
        // A station is no inventory piece: the editor takes it off the board instead.
        if (IsStationPiece()) {
            _keeper->RemoveStation(*this);
            return;
        }
        _keeper->GiveBack(*this);
        return;
    }
    if (!verdict.acceptable) {
        SetState(TubeState::SettedWrong);
        return;
    }
    if (rules::WeightWhenSet(verdict.position) == MapBusyWeight::BRIDGE_ON_RIVER) {
        engine::Log::Info("Мост на реке");
    }
    SetState(TubeState::SettedCorrect);
    if (!_setting->isDebug) {
        StartDeferredCheck();
    }
}

// A hint piece (moved in developer mode) never enters the inventory, writes no cells and
// starts no route check; dropped off the board it goes back to the hint placer, which made it.
void TubeController::DropHint(const rules::Verdict& verdict) {
    if (verdict.position == PositionState::OUTSIDE_FULL) {
        _keeper->TakeBackHint(*this);
        return;
    }
    SetState(verdict.acceptable ? TubeState::SettedCorrect : TubeState::SettedWrong);
}

// A quarter turn where the piece lies; in developer mode a full turn also changes its role.
rules::Verdict TubeController::QuarterTurn() {
    engine::Transform& t = transform();
    t.SetLocalRotation(t.localRotation() + 90.0f);
    const rules::Verdict verdict = Play().Turn(_playId);
    // The count and the role are read back from the play, so the play alone decides what a turn
    // makes of them.
    if (const rules::PlayPiece* piece = Play().Piece(_playId)) {
        _rotate = piece->rotate;
        if (piece->role != _projection) {
            SetProjection(piece->role);
        }
    }
    return verdict;
}

bool TubeController::IsStationPiece() const {
    return gameObject().GetComponent<StationController>() != nullptr;
}

void TubeController::Tint(engine::Color color) {
    // A repeated tint is skipped, so code that shows more sprites under the image must reset _tint
    // first, as SetProjection does.
    if (_image == nullptr || _tint == color) {
        return;
    }
    _tint = color;
    for (engine::SpriteRenderer* sprite :
         _image->GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (sprite->enabled()) {
            sprite->color = color;
        }
    }
}

void TubeController::ShowShadow(bool shown) {
    SetShown(_moveProjection, shown);
}

void TubeController::ShowWrong(bool shown) {
    SetShown(_wrongProjection, shown);
    if (!shown || _wrongProjection == nullptr) {
        return;
    }
    // Only the clashing cells are marked: the others lie well.
    const std::vector<engine::SpriteRenderer*> cells =
        _wrongProjection->GetComponents<engine::SpriteRenderer>();
    for (std::size_t k = 0; k < cells.size(); ++k) {
        // Marker k stands for cell k of the placed shape, the order in which BuildPiece adds them.
        // On a piece of three cells with only the middle one on a taken cell, only marker 1 stays
        // enabled.
        const bool clashes = CellClashes(k);
        if (cells[k]->enabled() != clashes) {
            cells[k]->SetEnabled(clashes);
        }
    }
}

// Answers true when the cell cannot be looked up, so its marker shows instead of hiding. The board
// test comes first, so GetWeight is asked only about cells on the board.
bool TubeController::CellClashes(std::size_t k) const {
    const rules::PlayPiece* piece = Play().Piece(_playId);
    if (piece == nullptr) {
        return true;
    }
    const rules::PlacedShape placed = piece->Placed();
    if (k >= placed.cellCount) {
        return true;
    }
    const Vector2Int cell = placed.Cells()[k];
    if (!GameMapService::IsOnBoard(cell.x, cell.y)) {
        return true;
    }
    const MapBusyWeight weight = _gameMapService->GetWeight(cell.x, cell.y);
    // Of these weights only the river depends on the piece: it clashes just for a type the rules
    // do not accept there.
    return weight == MapBusyWeight::BUSY || weight == MapBusyWeight::BRIDGE_ON_RIVER ||
           (weight == MapBusyWeight::RIVER && !rules::Acceptable(PositionState::RIVER, _tubeType));
}

bool TubeController::PickedByPointer() const {
    engine::GameObject* hit = PickUnderPointer(runtime());
    // The object hit must carry this very controller, so a press on another piece leaves this one
    // alone.
    return hit != nullptr && hit->GetComponent<TubeController>() == this;
}

void TubeController::StartDeferredCheck() {
    StartCoroutine(DeferredCheck());
}

engine::Routine TubeController::DeferredCheck() {
    // The check runs a frame later, not inside the Start or Drop that asked for it.
    co_await engine::WaitForFrames{1};
    _keeper->CheckRoute();
}

}  // namespace game
