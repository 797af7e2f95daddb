#pragma once

#include <cstdint>

#include "game/rules/level/base_dto.hpp"
#include "game/rules/tube_projection_type.hpp"
#include "game/rules/tube_type.hpp"

namespace game {

// A track piece of the level, whatever its use (projection).
struct InventoryDto : BaseDto {
    TubeType tubeType = TubeType::NONE;
    std::int32_t rotate = 0;  // quarter turns
    TubeProjectionType projection = TubeProjectionType::SIMPLE;

    InventoryDto() = default;
    InventoryDto(TubeType tubeType_, Vector2Int position_, std::int32_t rotate_,
                 TubeProjectionType projection_)
        : BaseDto(position_), tubeType(tubeType_), rotate(rotate_), projection(projection_) {}
    bool operator==(const InventoryDto&) const = default;
};

}  // namespace game
