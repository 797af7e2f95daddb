#include "game/menu/dialog/confirm_dialog_controller.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"
#include "game/localization/text_localized.hpp"

namespace game {

namespace {

// A button's label keeps its localising component, which would translate the key only when
// the label first becomes active: a dialog made in the middle of a frame is drawn before
// that, so the key is translated at once.
void PutLabel(engine::Button* button, const ConfirmDialogParam::Key& key) {
    if (button == nullptr || !key) {
        return;
    }
    if (auto* localized = button->gameObject().GetComponentInChildren<TextLocalized>(true)) {
        localized->SetText(*key);
    } else if (auto* label = button->gameObject().GetComponentInChildren<engine::Text>(true)) {
        label->text = *key;
    }
}

}  // namespace

void ConfirmDialogController::Init(const ConfirmDialogParam& param) {
    if (TextLocalized* c = caption.get()) {
        c->SetText(param.Caption());
    }
    if (TextLocalized* b = body.get()) {
        if (param.Body() && !param.BodyValues().empty()) {
            b->SetText(*param.Body(), param.BodyValues());
        } else {
            b->SetText(param.Body());
        }
    }
    if (engine::Button* yes = Yes.get()) {
        yes->AddListener([this, action = param.Yes()] { Answer(action); });
    }
    no_ = param.No();
    if (engine::Button* no = No.get()) {
        no->AddListener([this] { Answer(no_); });
    }
    PutLabel(Yes.get(), param.YesText());
    PutLabel(No.get(), param.NoText());
    if (param.OneAnswer()) {
        if (engine::Button* no = No.get()) {
            no->gameObject().SetActive(false);
        }
        if (engine::Button* yes = Yes.get()) {
            if (engine::Widget* layout = engine::Widget::LayoutOf(yes->gameObject())) {
                layout->offset.x = 0.0f;
            }
        }
    }
}

void ConfirmDialogController::Decline() {
    Answer(no_);
}

void ConfirmDialogController::Answer(const ConfirmDialogParam::Action& action) {
    // One answer per dialog: a second press in the same frame finds it already going.
    if (destroyed() || answered_) {
        return;
    }
    answered_ = true;
    // The dialog goes even when the action fails.
    struct DestroyAfter {
        ConfirmDialogController& dialog;
        ~DestroyAfter() { dialog.scene().Destroy(dialog.gameObject()); }
    } destroyAfter{*this};
    if (action) {
        action();
    }
}

}  // namespace game
