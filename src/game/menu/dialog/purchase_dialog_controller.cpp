/*
 * Fills the purchase dialog's own fields from its param, after the base class has set up the
 * confirmation they sit in. Each control is reached through a ref that may be empty, and an empty
 * one is skipped. The balance line is the one part that depends on a comparison: its text and
 * colour follow from whether the coins cover the price.
 */
#include "game/menu/dialog/purchase_dialog_controller.hpp"

#include <cstdint>
#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/localization/text_localized.hpp"

namespace game {

namespace {

const engine::Color kShortColour = engine::Color::Rgb(0xc62828);
const engine::Color kEnoughColour = engine::Color::Rgb(0x2e7d32);

}  // namespace

void PurchaseDialogController::Init(const PurchaseDialogParam& param) {
    ConfirmDialogController::Init(param);
    if (engine::Text* price = Price.get()) {
        price->text = std::to_string(param.Price());
    }
    if (TextLocalized* name = PurchaseName.get()) {
        name->SetText(param.PurchaseName());
    }
    if (TextLocalized* desc = PurchaseDesc.get()) {
        desc->SetText(param.PurchaseDesc());
    }
    if (engine::Image* image = purchaseImage.get()) {
        image->sprite = param.PurchaseImage();
    }
    if (TextLocalized* balance = Balance.get()) {
        // Without a balance the whole line is hidden, rather than left with the template's text.
        const auto& have = param.Balance();
        balance->gameObject().SetActive(have.has_value());
        if (have) {
            // A balance equal to the price counts as enough.
            const bool shortOf = *have < param.Price();
            // Both sides are widened before the subtraction, so it cannot overflow 32 bits. A
            // price of 100 with 15 coins gives 85 missing; with 120 coins it gives -20, passed
            // along with kBalanceKey.
            const std::int64_t missing =
                static_cast<std::int64_t>(param.Price()) - static_cast<std::int64_t>(*have);
            balance->SetText(
                shortOf ? kBalanceShortKey : kBalanceKey,
                {{"balance", std::to_string(*have)}, {"missing", std::to_string(missing)}});
            if (auto* label = balance->gameObject().GetComponent<engine::Text>()) {
                label->color = shortOf ? kShortColour : kEnoughColour;
            }
        }
    }
}

}  // namespace game
