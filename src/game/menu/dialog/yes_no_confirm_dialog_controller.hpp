#pragma once

#include "engine/di/factory.hpp"
#include "game/menu/dialog/confirm_dialog_controller.hpp"
#include "game/menu/dialog/confirm_dialog_param.hpp"

namespace game {

// The plain confirmation dialog.
class YesNoConfirmDialogController : public ConfirmDialogController {
  public:
    // Served by GameInstaller::CreateConfirmDialog: made inside the shown menu, then Init.
    class Factory
        : public engine::Factory<YesNoConfirmDialogController&, const ConfirmDialogParam&> {
      public:
        using Base::Base;
    };
};

}  // namespace game
