/*
 * Plays one-shot sounds behind an on/off flag. The flag starts from the settings, gives way to a
 * stored preference, and is tested in the two-argument Play, which the Do methods all go through.
 */
#include "game/audio/mic_audio_player.hpp"

#include "engine/di/container.hpp"
#include "engine/platform/platform.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/storage/preference_store.hpp"

namespace game {

namespace {

// A directly bound sound output wins; the Runtime is resolved only when there is none, so it need
// not be bound otherwise.
engine::SoundOutput& SoundOf(engine::Container& container) {
    if (engine::SoundOutput* sound = container.TryResolve<engine::SoundOutput>()) {
        return *sound;
    }
    return container.Resolve<engine::Runtime>().platform().sound;
}

}  // namespace

MicAudioPlayer::MicAudioPlayer(const AudioMicSettings& settings, engine::PreferenceStore& prefs,
                               engine::SoundOutput& sound)
    : _audioMicSettings(settings), prefs_(prefs), sound_(sound), _isOn(settings.isOn) {
    // Without the key check, a first run would lose the default from the settings.
    if (prefs_.HasKey(VOLUME_KEY)) {
        _isOn = prefs_.GetInt(VOLUME_KEY) > 0;
    }
}

MicAudioPlayer::MicAudioPlayer(engine::Container& container)
    : MicAudioPlayer(container.Resolve<AudioMicSettings>(),
                     container.Resolve<engine::PreferenceStore>(), SoundOf(container)) {}

void MicAudioPlayer::Play(const std::string& clip, float volume) {
    if (_isOn) {
        sound_.PlayClip(clip, volume);
    }
}

void MicAudioPlayer::SetIsOn(bool on) {
    prefs_.SetInt(VOLUME_KEY, on ? 1 : 0);
    _isOn = on;
}

}  // namespace game
