#pragma once

#include <cstdint>

#include "game/rules/level/level_package.hpp"
#include "game/rules/level/train_type.hpp"

namespace game {

class PurchaseDialogController;
class YesNoConfirmDialogController;

// The dialogs that offer a purchase or say why it cannot be made, as asked by what sells
// (the package buttons, the wagon counter, the hint placer, the purchases). DialogManager
// makes them in the menu shown; the askers know no more of the menus than this.
class PurchaseDialogs {
  public:
    virtual ~PurchaseDialogs() = default;
    // Short of coins for a price: what the player has and what it costs, one answer.
    virtual YesNoConfirmDialogController& NoMoneyDialog(std::int32_t price) = 0;
    virtual PurchaseDialogController& BuyDialog(LevelPackage package) = 0;
    virtual PurchaseDialogController& BuyDialog(TrainType type) = 0;
    virtual PurchaseDialogController& BuyHintDialog() = 0;
    // Every piece of the level is shown already: more hints would show nothing here.
    virtual YesNoConfirmDialogController& NoHintsLeftDialog() = 0;
};

}  // namespace game
