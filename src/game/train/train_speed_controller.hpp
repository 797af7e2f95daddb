#pragma once

#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class GameStateHolder;
class TrainSpeed;

// The play screen's speed button ("speedBtn"): shown while the train drives, a press switches
// the speed 1x -> 2x -> 4x -> 1x; its label says the speed now.
class TrainSpeedController : public engine::Component, public engine::IInjectable {
  public:
    engine::Ref<engine::Button> speedBtn;
    engine::Ref<engine::Text> label;

    void Inject(engine::Container& container) override;
    void Awake() override;
    void Update() override;

  private:
    void Show();

    TrainSpeed* speed_ = nullptr;
    GameStateHolder* state_ = nullptr;
};

}  // namespace game
