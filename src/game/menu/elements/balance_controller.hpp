#pragma once

#include "engine/di/lifecycle.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Text;
}

namespace game {

class MoneyService;

// The coin balance label; follows MoneyChangeSignal (showing the service's value). A number
// longer than roomyDigits is drawn smaller, so it stays in its box.
class BalanceController : public engine::Component, public engine::IInjectable {
  public:
    engine::Ref<engine::Text> balance;
    int roomyDigits = 6;

    void Inject(engine::Container& container) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void Show();

    MoneyService* _moneyService = nullptr;
    engine::SignalBus* signalBus_ = nullptr;
    engine::Subscription moneyChange_;
    float fullFontSize_ = 0.0f;
};

}  // namespace game
