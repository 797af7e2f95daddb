#include "game/level/stored_progress_controller.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/base/player_prefs_utils.hpp"
#include "game/flow/dialog_watch.hpp"
#include "game/flow/title_screen.hpp"
#include "game/level/game_flow.hpp"

namespace game {

void StoredProgressController::Inject(engine::Container& container) {
    _gameController = container.TryResolve<GameFlow>();
    _dialogs = container.TryResolve<DialogWatch>();
    _title = container.TryResolve<TitleScreen>();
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
    // The player looking at the package panel comes back to it.
    const bool packages = _title != nullptr && _title->ShowsPackages();
    runtime().RequestReload(packages ? TitleScreen::kPackagesNote : "");
}

// In the title menu (the title or the package panel), nothing open, no finger down: building the
// scene again takes nothing away from the player.
bool StoredProgressController::Quiet() const {
    if (_gameController == nullptr || _gameController->State() != GameStates::WaitingToStart ||
        runtime().input().primaryHeld) {
        return false;
    }
    return _dialogs == nullptr || !_dialogs->AnyOpen();
}

}  // namespace game
