#pragma once

#include <optional>

#include "engine/di/factory.hpp"
#include "engine/di/lazy.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/menu/dialog/option_dialog_param.hpp"

namespace engine {
class Button;
class Container;
class Dropdown;
class PreferenceStore;
class Runtime;
class SignalBus;
class Toggle;
}  // namespace engine

namespace game {

class DialogManager;
class LevelLoadManager;
class LocalisationSystem;
class MicAudioPlayer;
class MusicPlayer;

// The options dialog: music and sounds switches, the language, rating the game, resetting
// progress, closing. A change of language reloads the scene in that language, and the new
// title screen opens the dialog again (the reload's note kReopenNote).
class OptionDialogController : public engine::Component, public engine::IInjectable {
  public:
    // Served by GameInstaller::CreateOptionDialog: made under "StartMenu(Clone)", then Init.
    class Factory : public engine::Factory<OptionDialogController&, const OptionDialogParam&> {
      public:
        using Base::Base;
    };

    static constexpr const char* ON_KEY = "$dlg.setting.btn.on";
    static constexpr const char* OFF_KEY = "$dlg.setting.btn.off";
    // The reload's note that asks the next title screen to show the dialog again.
    static constexpr const char* kReopenNote = "options dialog";

    engine::Ref<engine::Toggle> music;
    engine::Ref<engine::Toggle> sounds;
    engine::Ref<engine::Button> rate;
    engine::Ref<engine::Button> resetProgressBtn;
    // Option i is the language with code i + 1 (English, Russian, French).
    engine::Ref<engine::Dropdown> language;
    engine::Ref<engine::Button> close;

    void Inject(engine::Container& container) override;

    // Shows the stored switches and language and wires the controls.
    void Init(const OptionDialogParam& param);
    // Reloads the scene first when the language changed, then goes.
    void Close();
    void ReloadScene(const char* note = "");

    // Forgets the player's progress: every package's purchase, the completion of every
    // level of the catalogue (and of numbers 0 to 49 of every package, listed or not), the
    // balance and the wagons, in one write; then ResetProgressSignal. Language, sound and
    // hints stay.
    static void ResetProgress(engine::PreferenceStore& prefs, const LevelLoadManager* catalogue,
                              engine::SignalBus* signalBus);

  private:
    static void DeleteProgress(engine::PreferenceStore& prefs, const LevelLoadManager* catalogue);
    void ShowMusic(bool on);
    void ShowSounds(bool on);
    void OnMusic(bool on);
    void OnSounds(bool on);
    void OnLanguage(int option);
    void AskReset();
    void AskRate();

    MicAudioPlayer* _audioMicSettings = nullptr;
    std::optional<engine::Lazy<DialogManager>> _dialogManager;
    engine::SignalBus* signalBus_ = nullptr;
    engine::PreferenceStore* prefs_ = nullptr;
    LocalisationSystem* localisation_ = nullptr;
    LevelLoadManager* catalogue_ = nullptr;
    engine::Runtime* runtime_ = nullptr;
    MusicPlayer* music_ = nullptr;
    bool needReload = false;
    bool closed_ = false;
};

}  // namespace game
