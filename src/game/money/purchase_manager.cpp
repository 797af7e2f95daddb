/*
 * Carries out purchases in a fixed order: first the checks that can refuse, then charge and
 * delivery, then the purchase's own signal. CanPay is the gate they share, and its refusal has a
 * visible effect, the no-money dialog, so the other checks come before it. The price is taken from
 * the caller and not worked out again here.
 */
#include "game/money/purchase_manager.hpp"

#include <string>

#include "engine/core/errors.hpp"
#include "engine/di/container.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/log/log.hpp"
#include "game/flow/game_state_holder.hpp"
#include "game/money/hint_stock.hpp"
#include "game/money/money_service.hpp"
#include "game/money/package_stock.hpp"
#include "game/money/purchase_dialogs.hpp"
#include "game/money/signal/purchase_hint_signal.hpp"
#include "game/money/signal/purchase_package_signal.hpp"
#include "game/money/signal/purchase_wagon_signal.hpp"
#include "game/money/wagon_stock.hpp"

namespace game {

namespace {

// A negative price would pay the player for buying.
void RequireKnownPrice(std::int32_t price) {
    // Zero passes, so something free goes through the same steps as the rest.
    if (price < 0) {
        throw engine::ArgumentOutOfRange("price", "Price " + std::to_string(price));
    }
}

}  // namespace

PurchaseManager::PurchaseManager(engine::Container& container)
    : _moneyService(container),
      _wagons(container),
      container_(container),
      _signalBus(container),
      _packages(container),
      _dialogManager(container) {}

bool PurchaseManager::CanPay(std::int32_t price) {
    RequireKnownPrice(price);
    if (_moneyService->Balance() < price) {
        _dialogManager->NoMoneyDialog(price);
        return false;
    }
    return true;
}

void PurchaseManager::BuyLevelBlockForVirtual(LevelPackage levelPackage, std::int32_t price) {
    if (!CanPay(price)) {
        return;
    }
    // Stored before Minus fires MoneyChangeSignal, so a receiver of that signal already finds the
    // package open.
    _packages->Buy(levelPackage);
    _moneyService->Minus(price);
    _signalBus->Fire(PurchasePackageSignal(levelPackage));
}

void PurchaseManager::BuyWagon(TrainType type, std::int32_t price) {
    // Looked up at each call; where no state holder is bound, this test is skipped and the
    // purchase goes on.
    if (const GameStateHolder* state = container_.TryResolve<GameStateHolder>();
        state != nullptr && state->State() == GameStates::GoTrain) {
        engine::Log::Error("A wagon cannot be added while the train drives; nothing was bought");
        return;
    }
    if (!_wagons->CanAddWagon()) {
        engine::Log::Error("The train is as long as the board allows; nothing was bought");
        return;
    }
    // Asked last, so a player whose train cannot take a wagon is not told about missing coins
    // instead.
    if (!CanPay(price)) {
        return;
    }
    // MoneyChangeSignal goes out here, before the wagon is added; a receiver that needs the new
    // wagon has to wait for PurchaseWagonSignal.
    _moneyService->Minus(price);
    _wagons->AddWagon();
    _signalBus->Fire(PurchaseWagonSignal(type));
}

void PurchaseManager::BuyHint(std::int32_t count, std::int32_t price) {
    // Found before CanPay, so a missing counter throws before a dialog opens or coins are taken.
    HintStock* hints = container_.TryResolve<HintStock>();
    if (hints == nullptr) {
        throw engine::InvalidOperation("No hint counter to deliver hints to; nothing was bought");
    }
    if (!CanPay(price)) {
        return;
    }
    _moneyService->Minus(price);
    hints->AddHint(count);
    _signalBus->Fire(PurchaseHintSignal(count));
}

}  // namespace game
