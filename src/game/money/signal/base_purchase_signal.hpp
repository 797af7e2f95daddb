#pragma once

namespace game {

// Something was bought with coins.
class BasePurchaseSignal {
  public:
    virtual ~BasePurchaseSignal() = default;

  protected:
    BasePurchaseSignal() = default;
    BasePurchaseSignal(const BasePurchaseSignal&) = default;
    BasePurchaseSignal& operator=(const BasePurchaseSignal&) = default;
};

}  // namespace game
