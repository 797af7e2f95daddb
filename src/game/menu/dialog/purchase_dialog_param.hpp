#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "game/menu/dialog/confirm_dialog_param.hpp"

namespace game {

// Something offered for coins: its name and description (localisation keys), its picture
// and its price. The caption is always the purchase heading; there is no body.
class PurchaseDialogParam : public ConfirmDialogParam {
  public:
    static constexpr const char* kHeader = "$dlg.buy.package.header";

    PurchaseDialogParam(std::string purchaseName, std::string purchaseDesc,
                        std::string purchaseImage, std::int32_t price, Action yes, Action no,
                        Key yesText, Key noText)
        : ConfirmDialogParam(std::string(kHeader), std::nullopt, std::move(yes), std::move(no),
                             std::move(yesText), std::move(noText)),
          purchaseName_(std::move(purchaseName)),
          purchaseDesc_(std::move(purchaseDesc)),
          purchaseImage_(std::move(purchaseImage)),
          price_(price) {}

    const std::string& PurchaseName() const { return purchaseName_; }
    const std::string& PurchaseDesc() const { return purchaseDesc_; }
    // A picture name (see assets/sprites).
    const std::string& PurchaseImage() const { return purchaseImage_; }
    std::int32_t Price() const { return price_; }
    // The player's coins as the dialog opens, shown beside the price; none shows nothing.
    const std::optional<std::int32_t>& Balance() const { return balance_; }
    void SetBalance(std::int32_t balance) { balance_ = balance; }

  private:
    std::string purchaseName_;
    std::string purchaseDesc_;
    std::string purchaseImage_;
    std::int32_t price_;
    std::optional<std::int32_t> balance_;
};

}  // namespace game
