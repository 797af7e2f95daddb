#pragma once

#include <cstdint>

#include "game/rules/level/base_dto.hpp"
#include "game/rules/level/train_type.hpp"

namespace game {

// The engine or a wagon as it stood when the level was saved (trains are placed from the start
// station on load).
struct TrainDto : BaseDto {
    TrainType trainType = TrainType::SIMPLE;

    TrainDto() = default;
    TrainDto(TrainType trainType_, Vector2Int position_)
        : BaseDto(position_), trainType(trainType_) {}
    bool operator==(const TrainDto&) const = default;
};

}  // namespace game
