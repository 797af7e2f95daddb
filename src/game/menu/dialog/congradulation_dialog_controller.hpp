#pragma once

#include "engine/di/factory.hpp"
#include "engine/scene/ref.hpp"
#include "game/menu/dialog/confirm_dialog_controller.hpp"
#include "game/menu/dialog/congradulation_dialog_param.hpp"

namespace engine {
class Text;
class Widget;
}  // namespace engine

namespace game {

// The level-complete dialog: a confirmation that also shows three numbers.
class CongradulationDialogController : public ConfirmDialogController {
  public:
    // Served by GameInstaller::CreateCongradulationDialog.
    class Factory : public engine::Factory<CongradulationDialogController&,
                                           const CongradulationDialogParam&> {
      public:
        using Base::Base;
    };

    engine::Ref<engine::Text> RailwayLenght;
    engine::Ref<engine::Text> WagonCount;
    engine::Ref<engine::Text> Reward;
    // Without a message the window gives up the message's band (bodyBand reference pixels)
    // and the numbers move up into it; either may be absent.
    engine::Ref<engine::Widget> window;
    engine::Ref<engine::Widget> numbers;
    float bodyBand = 0.0f;

    // Hides the base Init, which is not virtual: a call through a ConfirmDialogController
    // reference would leave the numbers unset.
    void Init(const CongradulationDialogParam& param);
};

}  // namespace game
