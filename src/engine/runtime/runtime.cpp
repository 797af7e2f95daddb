/*
 * Drives one game frame by frame. Tick stores the input and time, runs the scene's starts,
 * interface input, updates, routines and tweens in turn, and then frees what was destroyed on the
 * way. A requested reload comes last in the frame, when no update of the old scene is still on the
 * call stack. Between ticks, Idle tells whether anything will move without input, and
 * BuildDrawList gathers the world and then the interface into one list.
 */
#include "engine/runtime/runtime.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.hpp"
#include "engine/log/log.hpp"
#include "engine/render/renderers.hpp"

namespace engine {

Runtime::Runtime(Platform platform, std::uint32_t seed)
    : platform_(platform),
      routines_(time_),
      random_(seed),
      scene_(std::make_unique<Scene>(*this)),
      ui_(std::make_unique<UiSystem>(*this)) {}

// Clears the scene while ui_ and routines_ still exist: the destroy hooks run here, and the scene
// stops routines through this runtime.
Runtime::~Runtime() {
    scene_->Clear();
    routines_.StopEverything();
}

void Runtime::Tick(const InputSnapshot& input, float deltaTime) {
    input_ = input;
    time_.deltaTime = deltaTime;
    time_.time += deltaTime;
    ++time_.frameCount;

    scene_->RunStarts();
    Scene::Guard("interface input", [&] { ui_->ProcessInput(input_); });
    scene_->RunUpdates();
    routines_.ResumeDue();
    tweens_.Advance(deltaTime);
    scene_->FlushDestroyed();

    // The flag is lowered first, so a reload requested by the teardown or the builder is kept for
    // the next Tick.
    if (reloadRequested_) {
        reloadRequested_ = false;
        if (teardown_) {
            Scene::Guard("scene teardown", [&] { teardown_(*this); });
        }
        scene_->Clear();
        routines_.StopEverything();
        // The old scene's objects are gone, so a pointer kept here would dangle; with null,
        // BuildDrawList skips the world until a camera is set again.
        mainCamera_ = nullptr;
        BuildScene();
    }
}

void Runtime::BuildScene() {
    if (builder_) {
        Scene::Guard("scene build", [&] { builder_(*this); });
    }
}

void Runtime::RequestReload(std::string note) {
    reloadRequested_ = true;
    reloadNote_ = std::move(note);
}

bool Runtime::Idle(double& secondsToNextWait) const {
    bool frameWaits = false;
    secondsToNextWait = routines_.SecondsToNextTimedWait(frameWaits);
    // A held pointer is no reason by itself: held still it moves nothing, and its next move
    // is input.
    if (frameWaits || tweens_.RunningCount() != 0 || scene_->HasPendingStarts() ||
        reloadRequested_) {
        return false;
    }
    // Something set moving this frame after the updates ran (a train sent off by a
    // deferred check) has not changed the picture yet; it says so itself.
    bool animating = false;
    // The walk cannot be stopped early, so after the first animating component the remaining
    // visits return at once.
    scene_->ForEachActive([&animating](GameObject& o) {
        if (animating) {
            return;
        }
        for (const auto& c : o.components()) {
            if (c->enabled() && !c->destroyed() && c->Animating()) {
                animating = true;
                return;
            }
        }
    });
    return !animating;
}

DrawList Runtime::BuildDrawList() const {
    DrawList list;
    const Vec2 screen = screenSize();
    list.width = static_cast<int>(screen.x);
    list.height = static_cast<int>(screen.y);
    const Camera* camera = mainCamera_;
    if (camera != nullptr && camera->isActiveAndEnabled()) {
        list.clear = camera->background;
        WorldDraw world(*camera, 1.0f / camera->WorldPerPixel());
        scene_->ForEachActive([&world](GameObject& o) {
            for (const auto& c : o.components()) {
                // The cast is unchecked and rests on the role alone: a component with the World
                // role must be a WorldRenderer.
                if (c->drawRole() == Component::DrawRole::World && c->enabled()) {
                    static_cast<const WorldRenderer&>(*c).AppendDraw(world);
                }
            }
        });
        list.commands = world.TakeSorted();
    }
    ui_->AppendDraw(list);
    return list;
}

}  // namespace engine
