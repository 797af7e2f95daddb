#pragma once

#include "engine/di/lifecycle.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class CountHintManager;
class GameStateHolder;
class HintManager;

// The hint button of the play screen ("HelpBtn") with the count of hints owned. A press
// lays a hint (or offers hints for coins) and always tells the tutorial it happened.
class HintButtonController : public engine::Component, public engine::IInjectable {
  public:
    engine::Ref<engine::Text> count;
    engine::Ref<engine::Button> helpBtn;

    void Inject(engine::Container& container) override;
    void Awake() override;
    // The count also changes without a press or a purchase (a tutorial gives one, a level
    // starts): the label follows it.
    void Update() override;
    void OnDestroy() override;

  private:
    void Refresh();
    void Press();

    CountHintManager* _countHintManager = nullptr;
    HintManager* _hintManager = nullptr;
    engine::SignalBus* signalBus_ = nullptr;
    const GameStateHolder* state_ = nullptr;
    engine::Subscription purchaseHint_;
    int shown_ = -1;
};

}  // namespace game
