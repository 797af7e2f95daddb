#pragma once

#include <cstdint>

#include "game/rules/level/base_dto.hpp"
#include "game/rules/river_type.hpp"

namespace game {

// A river tile, crossed only by a bridge.
struct RiverDto : BaseDto {
    RiverType riverType = RiverType::ONE;
    std::int32_t rotate = 0;  // quarter turns

    RiverDto() = default;
    RiverDto(RiverType riverType_, Vector2Int position_, std::int32_t rotate_)
        : BaseDto(position_), riverType(riverType_), rotate(rotate_) {}
    bool operator==(const RiverDto&) const = default;
};

}  // namespace game
