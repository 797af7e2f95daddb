#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/di/factory.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/rules/level/train_type.hpp"
#include "game/rules/vector_int.hpp"

namespace game {

class GameStateHolder;
class PathCreator;
class TrainSpeed;
class TrainCreateParam;

// The route of one run, shared by the engine and every wagon: emptying it stops them all.
using TrainPaths = std::vector<engine::Ref<PathCreator>>;

// The engine or a wagon. Once Run hands it the route it drives along the paths at a fixed
// speed (times the player's TrainSpeed), a wagon `delta` behind the member before it; the
// first member to find the end of the last path completes the level.
class TrainController : public engine::Component, public engine::IInjectable {
  public:
    class Factory;

    static constexpr float START_DISTANCE = 1.25f;
    // How close to a path's end counts as arrived.
    static constexpr float END_MARGIN = 0.1f;

    TrainController() = default;
    explicit TrainController(TrainType trainType) : _trainType(trainType) {}

    void Inject(engine::Container& container) override;

    void Run(std::shared_ptr<TrainPaths> paths_, std::int32_t index_, TrainController* next_);
    void Update() override;
    // Driving: it has a path still to travel.
    bool Animating() const override;

    TrainType GetTrainType() const { return _trainType; }
    Vector2Int GetVector() const;

    std::int32_t CurrentPath() const { return currentPath; }
    float DistanceTraveled() const { return distanceTraveled; }
    std::int32_t Index() const { return index; }
    TrainController* Next() const { return next.get(); }
    const std::shared_ptr<TrainPaths>& Paths() const { return paths; }

    // Set by the templates (and by tests that drive the game state themselves).
    void SetGameController(GameStateHolder* gameController) { _gameController = gameController; }
    void SetSpeedChoice(const TrainSpeed* choice) { speedChoice_ = choice; }
    float speed = 4.5f;
    float delta = 1.0f;

  private:
    GameStateHolder* _gameController = nullptr;
    const TrainSpeed* speedChoice_ = nullptr;
    TrainType _trainType = TrainType::SIMPLE;
    std::shared_ptr<TrainPaths> paths;
    std::int32_t currentPath = -1;
    float distanceTraveled = 0.0f;
    std::int32_t index = 0;
    engine::Ref<TrainController> next;
};

class TrainController::Factory : public engine::Factory<TrainController&, const TrainCreateParam&> {
  public:
    using Base::Base;
};

}  // namespace game
