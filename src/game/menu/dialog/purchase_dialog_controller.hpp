#pragma once

#include "engine/di/factory.hpp"
#include "engine/scene/ref.hpp"
#include "game/menu/dialog/confirm_dialog_controller.hpp"
#include "game/menu/dialog/purchase_dialog_param.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// A purchase: a confirmation that also shows what is bought, its picture and its price.
class PurchaseDialogController : public ConfirmDialogController {
  public:
    // Served by GameInstaller::CreatePurchaseDialog.
    class Factory : public engine::Factory<PurchaseDialogController&, const PurchaseDialogParam&> {
      public:
        using Base::Base;
    };

    engine::Ref<TextLocalized> PurchaseName;
    engine::Ref<TextLocalized> PurchaseDesc;
    engine::Ref<engine::Image> purchaseImage;
    engine::Ref<engine::Text> Price;
    // "You have 15 coins", red when that is short of the price (may be absent).
    engine::Ref<TextLocalized> Balance;

    static constexpr const char* kBalanceKey = "$dlg.buy.balance";
    static constexpr const char* kBalanceShortKey = "$dlg.buy.balance.short";

    void Init(const PurchaseDialogParam& param);
};

}  // namespace game
