#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/menu/dialog/confirm_dialog_param.hpp"

namespace engine {
class Button;
}

namespace game {

class TextLocalized;

// A question with an accept and a decline button on a dialog template's root. An answer
// runs its action, then the dialog destroys itself.
class ConfirmDialogController : public engine::Component {
  public:
    engine::Ref<TextLocalized> caption;  // either label may be absent
    engine::Ref<TextLocalized> body;
    engine::Ref<engine::Button> Yes;
    engine::Ref<engine::Button> No;

    void Init(const ConfirmDialogParam& param);
    // Answers as the decline button does (the back key); once, like a press.
    void Decline();
    bool answered() const { return answered_; }

  protected:
    ConfirmDialogController() = default;

  private:
    void Answer(const ConfirmDialogParam::Action& action);

    ConfirmDialogParam::Action no_;
    bool answered_ = false;
};

}  // namespace game
