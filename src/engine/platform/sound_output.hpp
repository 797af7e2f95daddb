#pragma once

#include <string>

namespace engine {

// Plays the game's short clips.
class SoundOutput {
  public:
    virtual ~SoundOutput() = default;

    // Plays a clip from the sound folder (name without extension) at a volume from 0 to 1.
    virtual void PlayClip(const std::string& clip, float volume) = 0;
};

}  // namespace engine
