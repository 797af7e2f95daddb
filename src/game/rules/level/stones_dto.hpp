/*
 * A level's obstacle entry: the shared position plus a kind. It has no rotation, since an
 * obstacle's shape depends on its kind alone.
 */
#pragma once

#include <cstdint>

#include "game/rules/level/base_dto.hpp"
#include "game/rules/stone_type.hpp"

namespace game {

// A rock, stone or tree.
struct StonesDto : BaseDto {
    StoneType stoneType = StoneType::ROCK;

    StonesDto() = default;
    StonesDto(StoneType stoneType_, Vector2Int position_)
        : BaseDto(position_), stoneType(stoneType_) {}
    bool operator==(const StonesDto&) const = default;
};

}  // namespace game
