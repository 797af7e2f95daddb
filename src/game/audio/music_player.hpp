#pragma once

#include "engine/di/lifecycle.hpp"
#include "game/settings/audio_mic_settings.hpp"

namespace engine {
class Container;
class PreferenceStore;
class SoundOutput;
}  // namespace engine

namespace game {

// The music: the looped track of AudioMicSettings while the Music switch ("music") is on,
// faded in and out. A player who never set the switch hears it (the options dialog shows
// it on). A scene reload (a new language) does not cut it: the track playing goes on.
class MusicPlayer : public engine::IInitializable {
  public:
    static constexpr float kVolume = 0.55f;
    static constexpr float kFadeIn = 1.5f;
    static constexpr float kFadeOut = 0.8f;

    MusicPlayer(const AudioMicSettings& settings, engine::PreferenceStore& prefs,
                engine::SoundOutput& sound);
    explicit MusicPlayer(engine::Container& container);

    // Starts the music when the switch is on.
    void Initialize() override;

    bool IsOn() const;
    // Stores the switch (1 or 0) and fades the music in or out.
    void SetOn(bool on);

  private:
    void Follow();

    const AudioMicSettings& settings_;
    engine::PreferenceStore& prefs_;
    engine::SoundOutput& sound_;
};

}  // namespace game
