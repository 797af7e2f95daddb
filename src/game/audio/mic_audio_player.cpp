/*
 * Playing a clip passes through one on/off flag, which starts from the settings, is overridden by
 * a stored preference and is written back on each switch. The settings, store and platform are
 * held by reference and must outlive the player.
 */
#include "game/audio/mic_audio_player.hpp"

#include "engine/di/container.hpp"
#include "engine/platform/platform.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/storage/preference_store.hpp"

namespace game {

namespace {

engine::Platform& PlatformOf(engine::Container& container) {
    // A directly bound platform wins; the runtime is resolved only when there is none.
    if (engine::Platform* platform = container.TryResolve<engine::Platform>()) {
        return *platform;
    }
    return container.Resolve<engine::Runtime>().platform();
}

}  // namespace

MicAudioPlayer::MicAudioPlayer(const AudioMicSettings& settings, engine::PreferenceStore& prefs,
                               engine::Platform& platform)
    : _audioMicSettings(settings), prefs_(prefs), platform_(platform), _isOn(settings.isOn) {
    // Without a stored key the settings' default stands. Stored values above 0 mean on, 0 or less
    // off.
    if (prefs_.HasKey(VOLUME_KEY)) {
        _isOn = prefs_.GetInt(VOLUME_KEY) > 0;
    }
}

MicAudioPlayer::MicAudioPlayer(engine::Container& container)
    : MicAudioPlayer(container.Resolve<AudioMicSettings>(),
                     container.Resolve<engine::PreferenceStore>(), PlatformOf(container)) {}

void MicAudioPlayer::Play(const std::string& clip, float volume) {
    if (_isOn) {
        platform_.PlayClip(clip, volume);
    }
}

void MicAudioPlayer::SetIsOn(bool on) {
    prefs_.SetInt(VOLUME_KEY, on ? 1 : 0);
    _isOn = on;
}

}  // namespace game
