#pragma once

#include <cstdint>
#include <vector>

#include "game/rules/level/inventory_dto.hpp"
#include "game/rules/level/level_package.hpp"
#include "game/rules/level/portal_dto.hpp"
#include "game/rules/level/river_dto.hpp"
#include "game/rules/level/station_dto.hpp"
#include "game/rules/level/stones_dto.hpp"
#include "game/rules/level/train_dto.hpp"

namespace game {

// One level file: the fixed objects, the trains and every track piece of the level.
struct TubeLevel {
    std::int32_t wight = 0;   // written 0, never read: the board is always 9 x 12
    std::int32_t height = 0;  // written 0, never read
    LevelPackage levelPackage = LevelPackage::TUTORIAL;  // never read: the path names the package
    std::vector<InventoryDto> inventory;
    std::vector<StationDto> stations;
    std::vector<StonesDto> stones;
    std::vector<TrainDto> trains;
    std::vector<PortalDto> portals;
    std::vector<RiverDto> rivers;

    bool operator==(const TubeLevel&) const = default;
};

}  // namespace game
