#include "game/menu/dialog/confirm_dialog_controller.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/localization/text_localized.hpp"

namespace game {

namespace {

// A button's label keeps its localising component, which translates the key when the
// label first becomes active; Init runs before that.
void PutLabel(engine::Button* button, const ConfirmDialogParam::Key& key) {
    if (button == nullptr || !key) {
        return;
    }
    if (engine::Text* label = button->gameObject().GetComponentInChildren<engine::Text>(true)) {
        label->text = *key;
    }
}

}  // namespace

void ConfirmDialogController::Init(const ConfirmDialogParam& param) {
    if (TextLocalized* c = caption.get()) {
        c->SetText(param.Caption());
    }
    if (TextLocalized* b = body.get()) {
        b->SetText(param.Body());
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
