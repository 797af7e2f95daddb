/*
 * Fills the level-complete dialog: the shared confirmation setup first, then the three numbers,
 * then a shorter window when there is no message.
 */
#include "game/menu/dialog/congradulation_dialog_controller.hpp"

#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"
#include "game/localization/text_localized.hpp"

namespace game {

namespace {

void Show(const engine::Ref<engine::Text>& label, int32_t value) {
    if (engine::Text* t = label.get()) {
        t->text = std::to_string(value);
    }
}

}  // namespace

void CongradulationDialogController::Init(const CongradulationDialogParam& param) {
    ConfirmDialogController::Init(param);
    Show(RailwayLenght, param.RailwayCount());
    Show(WagonCount, param.WagonCount());
    Show(Reward, param.Reward());
    // An empty key counts as no message, like an absent one. With a window 300 high and a bodyBand
    // of 80, the window shrinks to 220 and the numbers shift by 80.
    const bool noMessage = !param.Body() || param.Body()->empty();
    if (noMessage && bodyBand > 0.0f) {
        if (engine::Widget* w = window.get()) {
            w->size.y -= bodyBand;
        }
        if (engine::Widget* n = numbers.get()) {
            n->offset.y += bodyBand;
        }
        if (TextLocalized* b = body.get()) {
            b->gameObject().SetActive(false);
        }
    }
}

}  // namespace game
