#include "game/level/stored_progress_controller.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/base/player_prefs_utils.hpp"
#include "game/level/game_flow.hpp"
#include "game/menu/dialog/confirm_dialog_controller.hpp"
#include "game/menu/dialog/option_dialog_controller.hpp"

namespace game {

void StoredProgressController::Inject(engine::Container& container) {
    _gameController = container.TryResolve<GameFlow>();
    auto& prefs = container.Resolve<engine::PreferenceStore>();
    stored_ = prefs.OnStoredChange([this](const std::vector<std::string>& keys) {
        // The balance is followed where it is shown; anything else needs the scene anew.
        if (std::any_of(keys.begin(), keys.end(),
                        [](const std::string& key) { return key != PlayerPrefsUtils::BALANCE; })) {
            pending_ = true;
        }
    });
}

void StoredProgressController::Update() {
    if (!pending_ || !Quiet()) {
        return;
    }
    pending_ = false;
    engine::Log::Info("Progress made in another game came in: the scene is built again");
    runtime().RequestReload();
}

// On the title screen, nothing open, no finger down: building the scene again takes nothing
// away from the player.
bool StoredProgressController::Quiet() const {
    if (_gameController == nullptr || _gameController->State() != GameStates::WaitingToStart ||
        runtime().input().primaryHeld) {
        return false;
    }
    bool open = false;
    scene().ForEachActive([&open](engine::GameObject& object) {
        for (const ConfirmDialogController* dialog :
             object.GetComponents<ConfirmDialogController>()) {
            open = open || (!dialog->destroyed() && !dialog->answered());
        }
        open = open || object.GetComponent<OptionDialogController>() != nullptr;
    });
    return !open;
}

}  // namespace game
