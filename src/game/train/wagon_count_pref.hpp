#pragma once

#include <cstdint>

#include "game/map/game_map_service.hpp"

namespace engine {
class PreferenceStore;
}

namespace game {

// The only way "wagon_count" is read or written. A train can never be longer than the board
// holds cells, so a stored count beyond that (a broken or tampered preference file) would only
// make every level start slow or impossible: it is held to [0, kMax].
struct WagonCountPref {
    static constexpr std::int32_t kMax = GameMapService::Wight * GameMapService::Hight;

    static constexpr std::int32_t Clamp(std::int64_t count) {
        return count < 0 ? 0 : (count > kMax ? kMax : static_cast<std::int32_t>(count));
    }
    // The stored count held to [0, kMax]; absent is 0. A value outside is logged once per read.
    static std::int32_t Read(const engine::PreferenceStore& prefs);
    // Stores count held to [0, kMax] and returns what was stored.
    static std::int32_t Write(engine::PreferenceStore& prefs, std::int64_t count);
    // True when one more wagon fits.
    static constexpr bool CanAdd(std::int32_t count) { return count < kMax; }
};

}  // namespace game
