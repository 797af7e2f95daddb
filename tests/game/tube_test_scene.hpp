/*
 * Builds a whole game world in memory and plays it one frame at a time from pointer gestures given
 * in board cells. The constructor binds the services into the container and adds the camera, Make
 * places objects wired from that container, and Press, MoveTo, Release and Idle each edit the
 * shared input snapshot and run one frame on it. A drag is Press, then MoveTo, then Release,
 * because the later calls build on the snapshot the earlier one left.
 */
#pragma once

// A headless game scene for board tests: a 1080 x 1920 screen, the board camera, the real
// map, route check, sound player and inventory, and a game state the test sets.

#include <string>

#include "engine/camera/camera.hpp"
#include "engine/di/container.hpp"
#include "engine/input/input.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/audio/mic_audio_player.hpp"
#include "game/flow/game_state_holder.hpp"
#include "game/flow/game_states.hpp"
#include "game/installers/game_piece_keeper.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/map/game_map_service.hpp"
#include "game/map/point_controller.hpp"
#include "game/route/checker_service.hpp"
#include "game/settings/audio_mic_settings.hpp"
#include "game/settings/game_setting.hpp"
#include "platform/headless/headless_platform.hpp"

namespace game::testing {

class FakeGameState : public GameStateHolder {
  public:
    GameStates State() const override { return state; }
    void SetState(GameStates value) override { state = value; }
    GameStates state = GameStates::LevelStart;
};

class TubeTestScene {
  public:
    explicit TubeTestScene(bool isDebug = false) {
        setting.isDebug = isDebug;
        container.BindInstance(setting);
        container.BindInstance(map);
        container.BindInstance(audioSettings);
        container.BindInstance(prefs);
        // The platform doubles as the sound output, so a test can read the clips asked for from
        // platform.
        container.BindInstance<engine::SoundOutput>(platform);
        container.BindInstance<GameStateHolder>(gameState);
        container.BindSingle<MicAudioPlayer>();
        container.BindSingle<CheckerService>();
        container.BindSingle<GamePieceKeeper, PieceKeeper>();
        container.BindSingle<InventoryManager>();

        engine::GameObject& eye = runtime.scene().CreateObject("Main Camera");
        eye.transform().SetPosition({4.0f, 5.5f, -10.0f});
        camera = &eye.AddComponent<engine::Camera>();
        // Half the view height in cells: 16 cells over 1920 pixels is 120 pixels per cell, so
        // ScreenOf(0, 0) gives (540 - 4 * 120, 960 - 5.5 * 120) = (60, 300).
        camera->orthographicSize = 8.0f;
    }

    template <class C>
    C& Make(const engine::ObjectTemplate& objectTemplate, engine::Vec3 position) {
        C& made = container.InstantiateComponent<C>(runtime.scene(), objectTemplate, nullptr);
        made.transform().SetPosition(position);
        return made;
    }

    engine::Vec2 ScreenOf(float x, float y) const { return camera->WorldToScreenPoint({x, y, 0}); }

    // One frame with the pointer at a board position.
    void Press(float x, float y) {
        // A press starts from an empty snapshot, so nothing of an earlier gesture is carried into
        // it.
        input = {};
        input.primaryDown = true;
        input.primaryHeld = true;
        input.pointer = ScreenOf(x, y);
        Frame();
    }
    void MoveTo(float x, float y) {
        // NextFrame keeps the button held and drops the one-frame press flag, so this frame reads
        // as a drag.
        input = input.NextFrame();
        input.pointer = ScreenOf(x, y);
        Frame();
    }
    void Release() {
        input = input.NextFrame();
        input.primaryHeld = false;
        input.primaryUp = true;
        Frame();
    }
    void Idle() {
        input = input.NextFrame();
        Frame();
    }
    void Frame() { runtime.Tick(input, 1.0f / 60.0f); }

    MapBusyWeight Cell(int x, int y) const { return map.GetWeight(x, y); }

    // Members are built in this order and destroyed in reverse: runtime needs platform, map needs
    // setting and runtime, and container goes before the instances bound into it.
    platform::HeadlessPlatform platform{TRACKLAY_TEST_ASSETS};
    engine::Runtime runtime{platform};
    GameSetting setting;
    AudioMicSettings audioSettings;
    engine::PreferenceStore prefs = engine::PreferenceStore::InMemory();
    FakeGameState gameState;
    GameMapService map{setting, runtime.random(), nullptr};
    engine::Container container;
    engine::Camera* camera = nullptr;
    engine::InputSnapshot input;
};

}  // namespace game::testing
