#pragma once

#include <string>

#include "game/settings/audio_mic_settings.hpp"

namespace engine {
class Container;
class PreferenceStore;
class SoundOutput;
}  // namespace engine

namespace game {

// The game's sound player: a piece lifted, laid, turned, refused and given back, the train
// leaving and arriving, the level complete, a purchase and a button pressed; and the sound
// switch kept under "VOLUME".
class MicAudioPlayer {
  public:
    static constexpr const char* VOLUME_KEY = "VOLUME";

    MicAudioPlayer(const AudioMicSettings& settings, engine::PreferenceStore& prefs,
                   engine::SoundOutput& sound);
    // Resolves AudioMicSettings, engine::PreferenceStore and engine::SoundOutput (or the
    // sound of the bound engine::Runtime's platform).
    explicit MicAudioPlayer(engine::Container& container);

    void Play(const std::string& clip) { Play(clip, 1.0f); }
    // Once, when sound is on; sounds may overlap.
    void Play(const std::string& clip, float volume);
    void DoRotate() { Play(_audioMicSettings.rotate); }
    void DoMove() { Play(_audioMicSettings.startMove); }
    void DoComplete() { Play(_audioMicSettings.levelComplete); }
    void DoLift() { Play(_audioMicSettings.lift); }
    void DoRefuse() { Play(_audioMicSettings.refuse); }
    void DoGiveBack() { Play(_audioMicSettings.giveBack); }
    // What a drop sounds like: given back to the inventory, laid, or set where it cannot lie.
    void DoDrop(bool givenBack, bool acceptable) {
        givenBack ? DoGiveBack() : acceptable ? DoMove() : DoRefuse();
    }
    void DoTrainLeave() { Play(_audioMicSettings.trainLeave); }
    void DoTrainArrive() { Play(_audioMicSettings.trainArrive); }
    void DoPurchase() { Play(_audioMicSettings.purchase); }
    void DoClick() { Play(_audioMicSettings.click, 0.6f); }

    bool IsOn() const { return _isOn; }
    // Stored at once (1 or 0).
    void SetIsOn(bool on);

  private:
    const AudioMicSettings& _audioMicSettings;
    engine::PreferenceStore& prefs_;
    engine::SoundOutput& sound_;
    bool _isOn;
};

}  // namespace game
