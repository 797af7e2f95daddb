#pragma once

#include <array>
#include <string>

#include "game/map/game_map_service.hpp"
#include "game/rules/map_busy_weight.hpp"

namespace engine {
class Container;
}

namespace game {

// What the occupancy map must hold for the objects standing on the board: river tiles RIVER,
// obstacles, portals and stations BUSY, every piece set correctly BUSY (a bridge on a river
// BRIDGE_ON_RIVER); objects being dragged and pieces on a wrong place hold nothing. The trains
// stand on the start station's cells and add nothing of their own.
struct EditorBoard {
    using Map = std::array<std::array<MapBusyWeight, GameMapService::Hight>, GameMapService::Wight>;

    // The map the managers' objects call for; fault names the first cell claimed twice.
    static Map Expected(engine::Container& container, std::string* fault);
    // Empty when the occupancy map equals what the board shows; otherwise the first
    // difference.
    static std::string MapFault(engine::Container& container);
};

}  // namespace game
