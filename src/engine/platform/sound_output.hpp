#pragma once

#include <string>

namespace engine {

// Where a music track loops: played from its start to `end` seconds, then over and over from
// `start` (end 0: the track's own end).
struct MusicLoop {
    double start = 0.0;
    double end = 0.0;
};

// Plays the game's short clips and its music.
class SoundOutput {
  public:
    virtual ~SoundOutput() = default;

    // Plays a clip from the sound folder (name without extension) at a volume from 0 to 1.
    virtual void PlayClip(const std::string& clip, float volume) = 0;
    // Plays a looped music track from the sound folder (name without extension) at a volume
    // from 0 to 1, faded in over fadeSeconds; the track already playing goes on where it is,
    // only its volume follows. An empty name fades the music out over fadeSeconds and stops
    // it. A backend without sound plays nothing.
    virtual void PlayMusic(const std::string& /*track*/, MusicLoop /*loop*/, float /*volume*/,
                           float /*fadeSeconds*/) {}
};

}  // namespace engine
