/*
 * Announces a bought wagon and carries the train type, so receivers need not look it up.
 */
#pragma once

#include "game/level/dto/train_type.hpp"
#include "game/money/signal/base_purchase_signal.hpp"

namespace game {

class PurchaseWagonSignal : public BasePurchaseSignal {
  public:
    explicit PurchaseWagonSignal(TrainType wagon_) : wagon(wagon_) {}
    TrainType Wagon() const { return wagon; }

  private:
    TrainType wagon;
};

}  // namespace game
