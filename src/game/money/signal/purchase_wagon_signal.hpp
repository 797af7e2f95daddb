/*
 * Tells receivers which train type was bought, fired as the last step of a wagon purchase.
 */
#pragma once

#include "game/money/signal/base_purchase_signal.hpp"
#include "game/rules/level/train_type.hpp"

namespace game {

class PurchaseWagonSignal : public BasePurchaseSignal {
  public:
    explicit PurchaseWagonSignal(TrainType wagon_) : wagon(wagon_) {}
    TrainType Wagon() const { return wagon; }

  private:
    TrainType wagon;
};

}  // namespace game
