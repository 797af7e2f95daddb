// The whole level check the game runs before it starts a level: any text passes or gives a
// fault naming what is wrong; a level that passes lies on the board, so building it is safe.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/level/level_check.hpp"
#include "game/map/game_map_service.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::TubeLevel level;
    const auto fault = game::LevelCheck::CheckDocument(text, "fuzz", level);
    if (fault) {
        if (fault->empty()) {
            std::abort();
        }
        return 0;
    }
    if (level.stations.size() != 2 || level.portals.size() % 2 != 0) {
        std::abort();
    }
    for (const auto& station : level.stations) {
        if (!game::GameMapService::IsOnBoard(station.position.x, station.position.y)) {
            std::abort();
        }
    }
    return 0;
}
