/*
 * Shows the stored music, sound and language choices on the options dialog and puts each change
 * into effect as the player makes it. Inject has to run before Init, which reads the preferences
 * and attaches the listeners. A new language closes the dialog and reloads the scene, while a
 * progress reset waits for a confirmation and then clears the keys, fires a signal and reloads.
 * Services found with TryResolve may be missing, and the steps that need them are then left out.
 */
#include "game/menu/dialog/option_dialog_controller.hpp"

#include <string>

#include "engine/di/container.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/log/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/audio/mic_audio_player.hpp"
#include "game/audio/music_player.hpp"
#include "game/base/player_prefs_utils.hpp"
#include "game/level/level_load_manager.hpp"
#include "game/level/signal/reset_progress_signal.hpp"
#include "game/localization/localisation_system.hpp"
#include "game/localization/text_localized.hpp"
#include "game/menu/dialog/dialog_manager.hpp"

namespace game {

namespace {

// The levels numbered below this lose their completion even when no file lists them.
constexpr std::int32_t kAlwaysResetLevels = 50;

engine::Text* LabelOf(engine::Toggle* toggle) {
    return toggle != nullptr ? toggle->gameObject().GetComponentInChildren<engine::Text>(true)
                             : nullptr;
}

void DeleteIfPresent(engine::PreferenceStore& prefs, const std::string& key) {
    if (prefs.HasKey(key)) {
        prefs.DeleteKey(key);
    }
}

}  // namespace

void OptionDialogController::Inject(engine::Container& container) {
    _audioMicSettings = container.TryResolve<MicAudioPlayer>();
    _dialogManager.emplace(container);
    signalBus_ = container.TryResolve<engine::SignalBus>();
    prefs_ = container.TryResolve<engine::PreferenceStore>();
    localisation_ = container.TryResolve<LocalisationSystem>();
    catalogue_ = container.TryResolve<LevelLoadManager>();
    runtime_ = container.TryResolve<engine::Runtime>();
    music_ = container.TryResolve<MusicPlayer>();
}

void OptionDialogController::Init(const OptionDialogParam&) {
    // The handlers attached below use prefs_ without checking it, so with no store the method
    // leaves before attaching them.
    if (prefs_ == nullptr) {
        return;
    }
    if (!prefs_->HasKey(PlayerPrefsUtils::MUSIC)) {
        prefs_->SetInt(PlayerPrefsUtils::MUSIC, 1);
    }
    if (!prefs_->HasKey(PlayerPrefsUtils::SOUNDS)) {
        prefs_->SetInt(PlayerPrefsUtils::SOUNDS, 1);
    }

    const bool musicOn = prefs_->GetInt(PlayerPrefsUtils::MUSIC) > 0;
    if (engine::Toggle* m = music.get()) {
        // The value is set silently and before the listener is added, so that opening the dialog
        // does not run OnMusic and store the switch again.
        m->SetIsOnWithoutNotify(musicOn);
        m->onValueChanged.AddListener([this](bool v) { OnMusic(v); });
    }
    ShowMusic(musicOn);

    // The switch shows what the sound player does, which is what the player hears.
    const bool soundsOn = _audioMicSettings != nullptr
                              ? _audioMicSettings->IsOn()
                              : prefs_->GetInt(PlayerPrefsUtils::SOUNDS) > 0;
    ShowSounds(soundsOn);
    if (engine::Toggle* s = sounds.get()) {
        s->SetIsOnWithoutNotify(soundsOn);
        s->onValueChanged.AddListener([this](bool v) { OnSounds(v); });
    }

    if (engine::Dropdown* d = language.get()) {
        // The preference counts languages from 1 and the dropdown from 0: a stored 2 selects
        // option 1, and OnLanguage adds the 1 back.
        d->SetValueWithoutNotify(prefs_->GetInt(PlayerPrefsUtils::LANGUAGE) - 1);
        d->onValueChanged.AddListener([this](int option) { OnLanguage(option); });
    }
    if (engine::Button* b = resetProgressBtn.get()) {
        b->AddListener([this] { AskReset(); });
    }
    if (engine::Button* b = rate.get()) {
        b->AddListener([this] { AskRate(); });
    }
    if (engine::Button* b = close.get()) {
        b->AddListener([this] { Close(); });
    }
}

// The music label takes the text itself (none when the table lacks it); the sounds label
// goes through its localising component (the key stays visible when the table lacks it).
void OptionDialogController::ShowMusic(bool on) {
    if (engine::Text* label = LabelOf(music.get()); label != nullptr && localisation_ != nullptr) {
        label->text = localisation_->GetLocalisedValue(on ? ON_KEY : OFF_KEY).value_or("");
    }
}

void OptionDialogController::ShowSounds(bool on) {
    if (engine::Toggle* s = sounds.get()) {
        if (auto* label = s->gameObject().GetComponentInChildren<TextLocalized>(true)) {
            label->SetText(std::string(on ? ON_KEY : OFF_KEY));
        }
    }
}

void OptionDialogController::OnMusic(bool on) {
    ShowMusic(on);
    if (music_ != nullptr) {
        music_->SetOn(on);  // stores the switch as well
    } else {
        prefs_->SetInt(PlayerPrefsUtils::MUSIC, on ? 1 : 0);
    }
}

void OptionDialogController::OnSounds(bool on) {
    ShowSounds(on);
    // Unlike the music switch, this one is stored here whether or not a player is bound; the
    // player is then told separately.
    prefs_->SetInt(PlayerPrefsUtils::SOUNDS, on ? 1 : 0);
    if (_audioMicSettings != nullptr) {
        _audioMicSettings->SetIsOn(on);
    }
}

void OptionDialogController::OnLanguage(int option) {
    // The choice is stored first because RefreshLanguage is given no argument. needReload must be
    // set before Close, which reads it to decide whether the scene is reloaded.
    prefs_->SetInt(PlayerPrefsUtils::LANGUAGE, option + 1);
    if (localisation_ != nullptr) {
        localisation_->RefreshLanguage();
    }
    needReload = true;
    Close();
}

void OptionDialogController::AskReset() {
    if (!_dialogManager) {
        return;
    }
    (*_dialogManager)
        ->CreateYesNoDialog("$dlg.reset.header.text", "$dlg.reset.body.text", "$dlg.reset.btn.yes",
                            "$dlg.reset.btn.no", [this] {
                                ResetProgress(*prefs_, catalogue_, signalBus_);
                                ReloadScene();
                            });
}

// The decline action is left out, so CreateYesNoDialog fills in one that does nothing: here
// declining leaves the options open, although the same texts lead to the menu after level 3.
void OptionDialogController::AskRate() {
    if (!_dialogManager) {
        return;
    }
    (*_dialogManager)
        ->CreateYesNoDialog("$dlg.rate.header", "$dlg.rate.desc", "$dlg.rate.yes",
                            "$dlg.rate.tomenu", [this] { (*_dialogManager)->OpenStorePage(); });
}

// A language change and a press on the close button can both arrive here; closed_ lets only the
// first through, so there is at most one reload request and one Destroy.
void OptionDialogController::Close() {
    if (closed_ || destroyed()) {
        return;
    }
    closed_ = true;
    if (needReload) {
        // The player is still choosing settings: the dialog comes back in the new language.
        ReloadScene(kReopenNote);
    }
    scene().Destroy(gameObject());
}

void OptionDialogController::ReloadScene(const char* note) {
    if (runtime_ != nullptr) {
        runtime_->RequestReload(note);
    }
}

void OptionDialogController::ResetProgress(engine::PreferenceStore& prefs,
                                           const LevelLoadManager* catalogue,
                                           engine::SignalBus* signalBus) {
    {
        // Keys another game on the data folder wrote count too; and the whole reset is one
        // write, so a kill part-way never leaves progress half reset.
        prefs.Refresh();
        // The inner block ends the batch before the signal is fired, so listeners find the reset
        // finished. Refresh comes before it because DeleteProgress deletes only the keys that
        // HasKey can see.
        const engine::PreferenceStore::Batch reset(prefs);
        DeleteProgress(prefs, catalogue);
    }
    engine::Log::Info("Progress reset");
    if (signalBus != nullptr) {
        signalBus->Fire(ResetProgressSignal{});
    }
}

// Level completion is cleared in two ways for every package: by the file names in the catalogue,
// if there is one, and by number. A key reached both ways is skipped the second time by
// DeleteIfPresent. The music, sound and language settings are not touched.
void OptionDialogController::DeleteProgress(engine::PreferenceStore& prefs,
                                            const LevelLoadManager* catalogue) {
    for (const LevelPackage package : LevelPackageExtension::kAll) {
        DeleteIfPresent(prefs, PlayerPrefsUtils::PurchasePackageKey(package));
        if (catalogue != nullptr) {
            const auto found = catalogue->Levels().find(package);
            if (found != catalogue->Levels().end()) {
                for (const LevelBtnParam& level : found->second) {
                    DeleteIfPresent(prefs, PlayerPrefsUtils::LevelKey(package, level.FileName()));
                }
            }
        }
        // With kAlwaysResetLevels at 50 this covers the numbers 49 down to 0, in packages the
        // catalogue lacks as well.
        for (std::int32_t number = kAlwaysResetLevels - 1; number >= 0; --number) {
            DeleteIfPresent(prefs, PlayerPrefsUtils::LevelKey(package, number));
        }
    }
    DeleteIfPresent(prefs, PlayerPrefsUtils::BALANCE);
    DeleteIfPresent(prefs, PlayerPrefsUtils::WAGON_COUNT);
}

}  // namespace game
