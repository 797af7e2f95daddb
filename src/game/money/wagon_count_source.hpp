#pragma once

#include <cstdint>

namespace game {

// Whoever knows how many wagons the player owns (the train manager); the engine is not
// counted. Lets prices follow the train without knowing how trains are run.
class WagonCountSource {
  public:
    virtual ~WagonCountSource() = default;
    virtual std::int32_t WagonCount() const = 0;
};

}  // namespace game
