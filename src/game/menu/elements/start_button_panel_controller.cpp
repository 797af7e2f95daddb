/*
 * Wires the start menu's small buttons to the dialogs and to the sound setting. Inject fetches the
 * audio player, which may be absent, and the dialog manager; it has to run before Awake, which
 * reads the player to choose the sound button shown first. After that each sound press goes
 * through SetSound, which stores the choice and swaps the buttons.
 */
#include "game/menu/elements/start_button_panel_controller.hpp"

#include <functional>

#include "engine/di/container.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/button.hpp"
#include "game/audio/mic_audio_player.hpp"
#include "game/menu/dialog/dialog_manager.hpp"

namespace game {

namespace {

// The button of a scene object: the first one in it or its children.
void OnPress(const engine::Ref<engine::GameObject>& holder, std::function<void()> action) {
    // An unset holder, or one without a button, is passed over and its action dropped.
    if (engine::GameObject* o = holder.get()) {
        if (auto* button = o->GetComponentInChildren<engine::Button>(true)) {
            button->AddListener(std::move(action));
        }
    }
}

}  // namespace

void StartButtonPanelController::Inject(engine::Container& container) {
    _audioMicSettings = container.TryResolve<MicAudioPlayer>();
    dialogManager_.emplace(container);
}

void StartButtonPanelController::Awake() {
    OnPress(exitBtn, [this] {
        // Tested at the press, not when the listener is added.
        if (dialogManager_) {
            (*dialogManager_)->QuitDialog();
        }
    });
    // Nothing to quit to (a browser page): no quit button.
    if (engine::GameObject* exit = exitBtn.get();
        exit != nullptr && !runtime().platform().system.CanQuit()) {
        exit->SetActive(false);
    }
    OnPress(volumeOnBtn, [this] { SetSound(true); });
    OnPress(volumeOffBtn, [this] { SetSound(false); });
    OnPress(languageBtn, [this] {
        if (dialogManager_) {
            (*dialogManager_)->OpenOptionDialog();
        }
    });
    // Without an audio player the sound counts as on.
    ShowSound(_audioMicSettings == nullptr || _audioMicSettings->IsOn());
}

void StartButtonPanelController::SetSound(bool on) {
    if (_audioMicSettings != nullptr) {
        _audioMicSettings->SetIsOn(on);
    }
    // Runs without a player too, so the buttons still swap.
    ShowSound(on);
}

void StartButtonPanelController::ShowSound(bool on) {
    if (engine::GameObject* o = volumeOffBtn.get()) {
        o->SetActive(on);
    }
    if (engine::GameObject* o = volumeOnBtn.get()) {
        o->SetActive(!on);
    }
}

}  // namespace game
