/*
 * Fills the purchase dialog from its parameter, leaving the shared confirmation part to the base
 * class and skipping controls that are not set.
 */
#include "game/menu/dialog/purchase_dialog_controller.hpp"

#include <string>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/localization/text_localized.hpp"

namespace game {

void PurchaseDialogController::Init(const PurchaseDialogParam& param) {
    ConfirmDialogController::Init(param);
    if (engine::Text* price = Price.get()) {
        price->text = std::to_string(param.Price());
    }
    // Name and description are localisation keys, so they go through TextLocalized; the price is
    // written as plain digits.
    if (TextLocalized* name = PurchaseName.get()) {
        name->SetText(param.PurchaseName());
    }
    if (TextLocalized* desc = PurchaseDesc.get()) {
        desc->SetText(param.PurchaseDesc());
    }
    if (engine::Image* image = purchaseImage.get()) {
        image->sprite = param.PurchaseImage();
    }
}

}  // namespace game
