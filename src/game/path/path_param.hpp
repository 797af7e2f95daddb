#pragma once

#include <utility>
#include <vector>

#include "engine/core/math.hpp"

namespace game {

// The points one stretch of the train's route runs through, in travel order.
class PathParam {
  public:
    explicit PathParam(std::vector<engine::Vec2> points_) : points(std::move(points_)) {}

    const std::vector<engine::Vec2>& Points() const { return points; }

  private:
    std::vector<engine::Vec2> points;
};

}  // namespace game
