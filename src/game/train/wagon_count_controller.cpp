/*
 * Keeps two parts of the play screen in step with the wagon purchase: the count with its buy
 * button, and the badge telling how many wagons the balance covers. Both take their services in
 * Inject, subscribe and draw once in Awake, and then redraw on bus signals instead of polling.
 * Only the buy button's pressable state is checked each frame. Services are looked up as optional,
 * so each use is guarded by a null check.
 */
#include "game/train/wagon_count_controller.hpp"

#include <algorithm>
#include <string>

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/game_state_holder.hpp"
#include "game/money/money_service.hpp"
#include "game/money/price_manager.hpp"
#include "game/money/purchase_dialogs.hpp"
#include "game/money/signal/money_change_signal.hpp"
#include "game/money/signal/purchase_wagon_signal.hpp"
#include "game/rules/level/train_type.hpp"
#include "game/train/train_manager.hpp"
#include "game/train/wagon_count_pref.hpp"

namespace game {

void WagonCountController::Inject(engine::Container& container) {
    _trainManager = container.TryResolve<TrainManager>();
    signalBus_ = container.TryResolve<engine::SignalBus>();
    // The optional stays empty until a container is at hand, which is why the press handler tests
    // it first.
    _dialogManager.emplace(container);
    state_ = container.TryResolve<GameStateHolder>();
}

void WagonCountController::Awake() {
    if (engine::Button* b = buy.get()) {
        b->AddListener([this] {
            if (_dialogManager) {
                (*_dialogManager)->BuyDialog(TrainType::VAGON);
            }
        });
    }
    Show();
    if (signalBus_ != nullptr) {
        purchase_ =
            signalBus_->Listen<PurchaseWagonSignal>([this](const PurchaseWagonSignal&) { Show(); });
    }
}

void WagonCountController::Update() {
    if (engine::Button* b = buy.get(); b != nullptr && state_ != nullptr) {
        b->interactable = state_->State() != GameStates::GoTrain;
    }
}

void WagonCountController::OnDestroy() {
    // The callback captures this, so the subscription must not outlive the component.
    purchase_.Reset();
}

void WagonCountController::Show() {
    if (engine::Text* label = count.get(); label != nullptr && _trainManager != nullptr) {
        label->text = std::to_string(_trainManager->WagonCount());
    }
}

void AvailableCountIndicator::Inject(engine::Container& container) {
    _priceManager = container.TryResolve<PriceManager>();
    _moneyService = container.TryResolve<MoneyService>();
    signalBus_ = container.TryResolve<engine::SignalBus>();
    _trainManager = container.TryResolve<TrainManager>();
}

void AvailableCountIndicator::Awake() {
    if (signalBus_ != nullptr) {
        moneyChange_ =
            signalBus_->Listen<MoneyChangeSignal>([this](const MoneyChangeSignal&) { Refresh(); });
        // A wagon bought doubles the next one's price: the badge may have to go.
        purchase_ = signalBus_->Listen<PurchaseWagonSignal>(
            [this](const PurchaseWagonSignal&) { Refresh(); });
    }
    Refresh();
}

// Subscriptions end here and not when the badge is hidden, so a later signal can still bring it
// back.
void AvailableCountIndicator::OnDestroy() {
    moneyChange_.Reset();
    purchase_.Reset();
}

void AvailableCountIndicator::Refresh() {
    // With no price or balance to go by, the badge stays as it was.
    if (_priceManager == nullptr || _moneyService == nullptr) {
        return;
    }
    // The wagons the coins buy one after another, each doubling the next price: "9+" past
    // nine (the badge has room for two letters), never more than the board holds.
    const std::int32_t room =
        _trainManager != nullptr ? WagonCountPref::kMax - _trainManager->WagonCount() : 10;
    // Ten is enough to tell "9+" from 9, so the search stops there. With 3 free places the limit
    // is 3, however many coins there are; a full train gives 0 and hides the badge.
    const std::int32_t n =
        _priceManager->AffordableWagons(_moneyService->Balance(), std::clamp(room, 0, 10));
    gameObject().SetActive(n > 0);
    if (engine::Text* label = count.get()) {
        label->text = n > 9 ? "9+" : std::to_string(n);
    }
}

}  // namespace game
