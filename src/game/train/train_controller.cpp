#include "game/train/train_controller.hpp"

#include <utility>

#include "engine/di/container.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/flow/game_state_holder.hpp"
#include "game/map/cell_rule.hpp"
#include "game/path/path_creator.hpp"
#include "game/train/train_speed.hpp"

namespace game {

void TrainController::Inject(engine::Container& container) {
    // needs: GameController bound under GameStateHolder as well.
    if (GameStateHolder* holder = container.TryResolve<GameStateHolder>()) {
        _gameController = holder;
    }
    speedChoice_ = container.TryResolve<TrainSpeed>();
}

void TrainController::Run(std::shared_ptr<TrainPaths> paths_, std::int32_t index_,
                          TrainController* next_) {
    paths = std::move(paths_);
    next = next_;
    index = index_;
    currentPath = 0;
    distanceTraveled = START_DISTANCE;
}

void TrainController::Update() {
    if (paths == nullptr || paths->empty() || currentPath < 0 ||
        currentPath >= static_cast<std::int32_t>(paths->size())) {
        return;
    }
    PathCreator* path = (*paths)[static_cast<std::size_t>(currentPath)].get();
    if (path == nullptr) {
        return;  // the route was torn down under us; the next reload makes new trains
    }
    // Every member reads the same choice, so the wagons keep their places at any speed.
    const float factor =
        speedChoice_ != nullptr ? static_cast<float>(speedChoice_->Factor()) : 1.0f;
    distanceTraveled += speed * factor * runtime().time().deltaTime;
    const float d = distanceTraveled - delta * static_cast<float>(index);
    const engine::BezierPath::Pose pose = path->PoseAtDistance(d);
    // Depth is the train's own: the path lies in the board plane.
    transform().SetPosition({pose.point.x, pose.point.y, transform().position().z});
    transform().SetRotation(pose.rotation);

    if (_gameController == nullptr || _gameController->State() != GameStates::GoTrain) {
        return;
    }
    if (distanceTraveled > path->Length() - END_MARGIN) {
        distanceTraveled = 0.0f;
        ++currentPath;
        if (currentPath >= static_cast<std::int32_t>(paths->size())) {
            currentPath = -1;
            // Emptying the shared route stops every other member in this frame, so the
            // level completes exactly once.
            paths->clear();
            _gameController->SetState(GameStates::LevelComplete);
        }
    }
}

bool TrainController::Animating() const {
    return paths != nullptr && currentPath >= 0 &&
           currentPath < static_cast<std::int32_t>(paths->size());
}

Vector2Int TrainController::GetVector() const {
    return GetVector2(transform().position());
}

}  // namespace game
