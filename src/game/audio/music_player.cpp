/*
 * Keeps the music in step with a stored preference. Initialize and SetOn both end in Follow, which
 * asks IsOn and tells the sound output to fade the track in or out. The state is not cached here:
 * the preference is read afresh on each call.
 */
#include "game/audio/music_player.hpp"

#include "engine/di/container.hpp"
#include "engine/platform/platform.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/base/player_prefs_utils.hpp"

namespace game {

namespace {

engine::SoundOutput& SoundOf(engine::Container& container) {
    if (engine::SoundOutput* sound = container.TryResolve<engine::SoundOutput>()) {
        return *sound;
    }
    return container.Resolve<engine::Runtime>().platform().sound;
}

}  // namespace

MusicPlayer::MusicPlayer(const AudioMicSettings& settings, engine::PreferenceStore& prefs,
                         engine::SoundOutput& sound)
    : settings_(settings), prefs_(prefs), sound_(sound) {}

MusicPlayer::MusicPlayer(engine::Container& container)
    : MusicPlayer(container.Resolve<AudioMicSettings>(),
                  container.Resolve<engine::PreferenceStore>(), SoundOf(container)) {}

void MusicPlayer::Initialize() {
    Follow();
}

bool MusicPlayer::IsOn() const {
    // The stored value is read only when the key exists, so a missing key means on.
    return !prefs_.HasKey(PlayerPrefsUtils::MUSIC) || prefs_.GetInt(PlayerPrefsUtils::MUSIC) > 0;
}

void MusicPlayer::SetOn(bool on) {
    // Must come before Follow, which reads the switch back from the preferences; the other way
    // round it would act on the old value.
    prefs_.SetInt(PlayerPrefsUtils::MUSIC, on ? 1 : 0);
    Follow();
}

void MusicPlayer::Follow() {
    // Dividing by 1000.0 keeps the fraction: 1500 becomes 1.5.
    const engine::MusicLoop loop{settings_.musicLoopStart / 1000.0,
                                 settings_.musicLoopEnd / 1000.0};
    if (IsOn()) {
        sound_.PlayMusic(settings_.music, loop, kVolume, kFadeIn);
    } else {
        sound_.PlayMusic("", loop, 0.0f, kFadeOut);
    }
}

}  // namespace game
