#pragma once

#include <cstdint>

#include "game/rules/level/base_dto.hpp"

namespace game {

// A portal; the route jumps from one portal to another.
struct PortalDto : BaseDto {
    std::int32_t rotate = 0;  // quarter turns

    PortalDto() = default;
    PortalDto(Vector2Int position_, std::int32_t rotate_) : BaseDto(position_), rotate(rotate_) {}
    bool operator==(const PortalDto&) const = default;
};

}  // namespace game
