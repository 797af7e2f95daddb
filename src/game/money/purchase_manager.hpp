#pragma once

#include <cstdint>

#include "engine/di/lazy.hpp"
#include "game/rules/level/level_package.hpp"
#include "game/rules/level/train_type.hpp"

namespace engine {
class Container;
class SignalBus;
}  // namespace engine

namespace game {

class PurchaseDialogs;
class GameStateHolder;
class PackageStock;
class MoneyService;
class WagonStock;

// The three things coins buy: a package, a wagon, a batch of hints. Each tests the balance
// first (an equal balance is enough; short of coins: the no-money dialog and nothing else),
// charges, delivers and announces itself last, after MoneyChangeSignal, so receivers see the
// new balance and the new goods. The price is the one the purchase dialog showed.
class PurchaseManager {
  public:
    // Collaborators come from the container on first use; the hint counter is found under
    // HintStock when a hint purchase runs.
    explicit PurchaseManager(engine::Container& container);

    // Records the package as open, then charges; PurchasePackageSignal.
    void BuyLevelBlockForVirtual(LevelPackage levelPackage, std::int32_t price);
    // Charges, then one more wagon; PurchaseWagonSignal. Refused (nothing charged, an error
    // line) while the train drives, since rebuilding the trains then would strand the run,
    // and when the train already fills the board.
    void BuyWagon(TrainType type, std::int32_t price);
    // Charges, then count more hints; PurchaseHintSignal. engine::InvalidOperation, before
    // anything is charged, when no hint counter is bound.
    void BuyHint(std::int32_t count, std::int32_t price);

  private:
    // False (and the no-money dialog opened) when the balance is below price.
    bool CanPay(std::int32_t price);

    engine::Lazy<MoneyService> _moneyService;
    engine::Lazy<WagonStock> _wagons;  // the train manager
    engine::Container& container_;
    engine::Lazy<engine::SignalBus> _signalBus;
    engine::Lazy<PackageStock> _packages;  // the package catalogue
    engine::Lazy<PurchaseDialogs> _dialogManager;
};

}  // namespace game
