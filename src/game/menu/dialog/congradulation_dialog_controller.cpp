/*
 * Fills the level-complete dialog: the base Init sets the texts and buttons, then the three
 * numbers are written as plain decimals.
 */
#include "game/menu/dialog/congradulation_dialog_controller.hpp"

#include <string>

#include "engine/ui/text.hpp"

namespace game {

namespace {

// A label that is not set is skipped, so a template may leave any out.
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
}

}  // namespace game
