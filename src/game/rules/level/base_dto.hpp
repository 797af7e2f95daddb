#pragma once

#include "game/rules/vector_int.hpp"

namespace game {

// What every level entry has first: the cell its object stands on. The template an
// entry is built from is chosen by the board object managers.
struct BaseDto {
    Vector2Int position;

    BaseDto() = default;
    explicit BaseDto(Vector2Int position_) : position(position_) {}
    bool operator==(const BaseDto&) const = default;
};

}  // namespace game
