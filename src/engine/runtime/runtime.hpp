#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/frame_time.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/scene/scene.hpp"
#include "engine/tween/tween_service.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

class Camera;

// One running game: the scene and the services its components use, and the frame
// loop that drives them. Frame order: input, starts, interface events, updates,
// routines and tweens, end-of-frame destruction, drawing, pending scene reload.
class Runtime {
  public:
    explicit Runtime(Platform platform, std::uint32_t seed = 5489u);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    const Platform& platform() const { return platform_; }
    Scene& scene() { return *scene_; }
    const FrameTime& time() const { return time_; }
    const InputSnapshot& input() const { return input_; }
    RoutineRunner& routines() { return routines_; }
    TweenService& tweens() { return tweens_; }
    UiSystem& ui() { return *ui_; }
    Random& random() { return random_; }
    Vec2 screenSize() const { return platform_.presenter.ScreenSize(); }

    Camera* mainCamera() const { return mainCamera_; }
    void SetMainCamera(Camera* camera) { mainCamera_ = camera; }

    // Runs one frame of game logic with the given input and frame time.
    void Tick(const InputSnapshot& input, float deltaTime);
    // Builds the frame's drawing: the world far to near, then the canvases.
    DrawList BuildDrawList() const;

    // Tears the scene down at the end of the current frame and builds it again. The note is
    // what the old scene leaves for the new one (what to show again); it replaces any
    // earlier note, and the new scene takes it once.
    void RequestReload(std::string note = {});
    std::string TakeReloadNote() { return std::exchange(reloadNote_, {}); }
    // Builds the scene's content; called at start and after every reload.
    void SetSceneBuilder(std::function<void(Runtime&)> builder) { builder_ = std::move(builder); }
    void BuildScene();
    // Called with the runtime before the old scene is torn down on a reload.
    void SetSceneTeardown(std::function<void(Runtime&)> teardown) {
        teardown_ = std::move(teardown);
    }

    // Nothing is pending: no routine waits frames, no tween runs, no component waits to
    // start and no active component is animating (a pointer held still is no reason).
    // secondsToNextWait tells when a timed routine is due (negative: none).
    bool Idle(double& secondsToNextWait) const;

  private:
    Platform platform_;
    FrameTime time_;
    InputSnapshot input_;
    RoutineRunner routines_;
    TweenService tweens_;
    Random random_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<UiSystem> ui_;
    Camera* mainCamera_ = nullptr;
    bool reloadRequested_ = false;
    std::string reloadNote_;
    std::function<void(Runtime&)> builder_;
    std::function<void(Runtime&)> teardown_;
};

}  // namespace engine
