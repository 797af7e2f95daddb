#pragma once

#include <optional>

#include "engine/di/lazy.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/menu/dialog/yes_no_confirm_dialog_controller.hpp"

namespace engine {
class Button;
}

namespace game {

class GameFlow;

// The play screen's restart and exit buttons; each asks first.
class GameButtonPanelController : public engine::Component, public engine::IInjectable {
  public:
    engine::Ref<engine::Button> exitBtn;
    engine::Ref<engine::Button> restartBtn;

    void Inject(engine::Container& container) override;
    void Awake() override;

    // The restart and leave confirmations (the leave one is also the back key's).
    void AskRestart();
    void AskExit();

  private:
    std::optional<engine::Lazy<GameFlow>> _gameController;
    YesNoConfirmDialogController::Factory* confirmDialogFactory = nullptr;
};

}  // namespace game
