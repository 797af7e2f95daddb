#pragma once

#include <optional>

#include "engine/di/lazy.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class PurchaseDialogs;
class GameStateHolder;
class MoneyService;
class PriceManager;
class TrainManager;

// The wagon counter of the play screen and its buy button, which opens the wagon purchase.
// The button cannot be pressed while the train drives: a wagon bought then would rebuild
// the running train.
class WagonCountController : public engine::Component, public engine::IInjectable {
  public:
    engine::Ref<engine::Text> count;
    engine::Ref<engine::Button> buy;

    void Inject(engine::Container& container) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Show();

    TrainManager* _trainManager = nullptr;
    engine::SignalBus* signalBus_ = nullptr;
    std::optional<engine::Lazy<PurchaseDialogs>> _dialogManager;
    GameStateHolder* state_ = nullptr;
    engine::Subscription purchase_;
};

// The badge on the wagon buy button: shown while the balance pays for a wagon, with the
// number of wagons it pays for one after another.
class AvailableCountIndicator : public engine::Component, public engine::IInjectable {
  public:
    engine::Ref<engine::Text> count;

    void Inject(engine::Container& container) override;
    void Awake() override;
    void OnDestroy() override;

    void Refresh();

  private:
    PriceManager* _priceManager = nullptr;
    MoneyService* _moneyService = nullptr;
    TrainManager* _trainManager = nullptr;
    engine::SignalBus* signalBus_ = nullptr;
    engine::Subscription moneyChange_;
    engine::Subscription purchase_;
};

}  // namespace game
