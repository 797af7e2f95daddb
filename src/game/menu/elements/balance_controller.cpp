/*
 * Keeps a text label equal to the money service's balance. Awake shows it once and then listens
 * for MoneyChangeSignal, whose content is ignored because Show asks the service again. Inject has
 * to run before Awake, which uses the service and the bus it found.
 */
#include "game/menu/elements/balance_controller.hpp"

#include <string>

#include "engine/di/container.hpp"
#include "engine/ui/text.hpp"
#include "game/money/money_service.hpp"
#include "game/money/signal/money_change_signal.hpp"

namespace game {

void BalanceController::Inject(engine::Container& container) {
    _moneyService = container.TryResolve<MoneyService>();
    if (auto* bus = container.TryResolve<engine::SignalBus>()) {
        signalBus_ = bus;
    }
}

void BalanceController::Awake() {
    if (engine::Text* label = balance.get()) {
        // Taken before the first Show, which scales from this size; scaling the label's current
        // size instead would shrink it further at every change.
        fullFontSize_ = label->fontSize;
    }
    Show();
    if (signalBus_ != nullptr) {
        moneyChange_ =
            signalBus_->Listen<MoneyChangeSignal>([this](const MoneyChangeSignal&) { Show(); });
    }
}

void BalanceController::OnDestroy() {
    // The callback holds this, so it must not outlive the component.
    moneyChange_.Reset();
}

void BalanceController::Show() {
    if (engine::Text* label = balance.get(); label != nullptr && _moneyService != nullptr) {
        label->text = std::to_string(_moneyService->Balance());
        const auto digits = static_cast<float>(label->text.size());
        const auto roomy = static_cast<float>(roomyDigits);
        // With room for 6, a number of 8 characters at full size 40 is drawn at 40 * 6 / 8 = 30. A
        // shorter number gets the full size back.
        label->fontSize = digits > roomy ? fullFontSize_ * roomy / digits : fullFontSize_;
    }
}

}  // namespace game
