#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/di/factory.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "game/rules/play.hpp"
#include "game/rules/position_state.hpp"
#include "game/rules/shape_table.hpp"
#include "game/rules/tube_projection_type.hpp"
#include "game/rules/tube_state.hpp"
#include "game/rules/tube_type.hpp"
#include "game/rules/vector_int.hpp"
#include "game/tube/connector_owner.hpp"

namespace engine {
class GameObject;
}

namespace game {

class ConnectorController;
class GameStateHolder;
class GameMapService;
class MicAudioPlayer;
class PieceKeeper;
class TubeCreateParam;
struct GameSetting;

// One piece of track as the player sees and handles it. The level's play state (rules::Play)
// decides where it may lie: the piece forwards the pointer's moves to it (lifted, dragged over
// a cell, dropped, turned), shows the verdict by tint and landing shadow, and asks for the
// route check once it is set correctly.
class TubeController : public engine::Component, public engine::IInjectable, public ConnectorOwner {
  public:
    class Factory;

    static constexpr std::int32_t TUBE_Z = -1;
    static constexpr std::int32_t TUBE_HINT_Z = 0;
    static constexpr engine::Color MOVE_COLOR{0.7f, 0.7f, 0.7f, 1.0f};
    // See-through, so what makes the place wrong (a rock, a river) shows under the piece.
    static constexpr engine::Color ERROR_POSITION_COLOR{1.0f, 0.7f, 0.7f, 0.6f};
    static constexpr engine::Color BASE_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    // Resting offset of the picture from the piece, and its depth while dragged.
    static constexpr engine::Vec3 kImageOffset{0.0f, 0.0f, -0.5f};
    static constexpr float kDragImageZ = -1.6f;

    // ---- Template data ----
    TubeType _tubeType = TubeType::LINE1;
    engine::GameObject* _image = nullptr;
    std::vector<ConnectorController*> _connectors;
    engine::GameObject* _moveProjection = nullptr;
    engine::GameObject* _staticProjection = nullptr;
    engine::GameObject* _hintProjection = nullptr;
    engine::GameObject* _decorateProjection = nullptr;  // optional
    // Shape cue of a place that is not acceptable (set wrongly, or dragged over one): one
    // picture per cell, each shown only on a cell that clashes (taken, off the board, water
    // under a piece that is no bridge); optional.
    engine::GameObject* _wrongProjection = nullptr;

    void Inject(engine::Container& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Lists the piece in the level's play, where it stands, as it is turned and in its role:
    // its manager does this as it makes it (a piece no manager made joins as it wakes).
    void JoinPlay(rules::PieceOwner owner);
    // The piece's name in the play (kNoObject before it joined).
    rules::ObjectId PlayId() const { return _playId; }
    // Shows the play's piece `id` as the play holds it now (a step taken back or done again):
    // where it lies, its turn and its state, with the route forgotten until the next check.
    // A piece made for it takes that name instead of its own and does not lay itself again
    // when it wakes.
    void FollowPlay(rules::ObjectId id);
    // Forgets its name in the play, taking nothing from it: a piece a step taken back no
    // longer has, whose name a step done again may bring back before this one is gone.
    void ForgetPlay() { _playId = rules::kNoObject; }
    // The end that is end k of its shape (a station's start end is end 0).
    ConnectorController* EndAt(std::size_t k) const;

    // The state the play gave it at its last move.
    TubeState State() const { return _positionState; }
    // Shows the look of a state.
    void SetState(TubeState value);
    std::int32_t Rotate() const override { return _rotate; }
    // Stores the value and turns the piece by that many quarter turns from where it stands.
    void SetRotate(std::int32_t value);
    TubeProjectionType Projection() const { return _projection; }
    // Stores the role and shows its overlay.
    void SetProjection(TubeProjectionType value);

    TubeType GetTubeType() const { return _tubeType; }
    const std::vector<ConnectorController*>& Connectors() const { return _connectors; }
    bool HasWater() const { return _hasWater; }
    Vector3Int GetVector() const;
    std::vector<ConnectorController*> GetFreeConnecter() const;
    // Marks the piece as carrying water and orders its ends by step number.
    void MarkWater(std::int32_t i) override;
    // Forgets the route: tint back to rest, no water, every end free.
    void Clear();
    // The same, leaving the ends' joins alone: the route check writes them end by end.
    void ClearWater();
    // The player takes the piece off the board (a secondary click): it goes back to the
    // inventory, its cells freed. Refused (false) while the train drives and for pieces the
    // player cannot move.
    bool GiveBack();
    // Made by a finger pulling it out of the inventory: from its first frame it stands under
    // the pointer and follows it, and it drops in the cell under the pointer when the finger
    // lets go (at once, when a quick flick has already let go).
    void PullOutUnderPointer() { pulledOut_ = true; }

    // The pointer positions of the current drag (screen) and where the piece stood when it
    // began (world).
    engine::Vec3 tapPosition;
    engine::Vec3 finishPosition;
    engine::Vec3 startPosition;

  private:
    rules::Play& Play() const;
    void DragStep();
    void Drop();
    void DropHint(const rules::Verdict& verdict);
    rules::Verdict QuarterTurn();
    bool IsStationPiece() const;
    void Tint(engine::Color color);
    void ShowShadow(bool shown);
    void ShowWrong(bool shown);
    // Whether the piece's cell k (in the order of its markers) stands on what makes the
    // place wrong.
    bool CellClashes(std::size_t k) const;
    bool PickedByPointer() const;
    void StartDeferredCheck();
    engine::Routine DeferredCheck();
    void FollowFromInventory();

    GameMapService* _gameMapService = nullptr;
    PieceKeeper* _keeper = nullptr;  // takes it back, checks the route
    const GameSetting* _setting = nullptr;
    MicAudioPlayer* _audioPlayer = nullptr;
    GameStateHolder* _gameController = nullptr;  // the game controller

    TubeState _positionState = TubeState::SettedCorrect;
    // Pulled out of the inventory and not dropped yet: its first drop never turns it.
    bool pulledOut_ = false;
    // Shows a piece the play holds already (FollowPlay): it wakes as it is.
    bool followsPlay_ = false;
    bool _hasWater = false;
    std::int32_t _rotate = 0;
    TubeProjectionType _projection = TubeProjectionType::SIMPLE;

    rules::ObjectId _playId = rules::kNoObject;
    // The play for a piece destroyed with the scene after the services went.
    std::weak_ptr<rules::Play> _play;
    // The ends in the shape's order (the connectors' own order follows the route).
    std::array<ConnectorController*, rules::kMaxShapeEnds> _ends{};

    // The tint last applied, so an unchanged one is not written again.
    std::optional<engine::Color> _tint;
};

// Made by GameInstaller::CreateTube.
class TubeController::Factory : public engine::Factory<TubeController&, const TubeCreateParam&> {
  public:
    using Base::Base;
};

}  // namespace game
