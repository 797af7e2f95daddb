#pragma once

#include <cstdint>

#include "game/rules/level/base_dto.hpp"
#include "game/rules/station_type.hpp"

namespace game {

// A station; a level's first is the start station, the second the finish.
struct StationDto : BaseDto {
    std::int32_t rotate = 0;  // quarter turns
    StationType stationType = StationType::SIMPLE;

    StationDto() = default;
    StationDto(StationType stationType_, Vector2Int position_, std::int32_t itemRotate)
        : BaseDto(position_), rotate(itemRotate), stationType(stationType_) {}
    bool operator==(const StationDto&) const = default;
};

}  // namespace game
